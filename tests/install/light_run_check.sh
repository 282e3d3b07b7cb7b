#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# ./run on a fresh copy of the tree, on a machine where every package is missing: stand-ins for dpkg-query,
# apt-get and sudo come first on PATH, so nothing is really installed. ./run must ask for the game's packages
# and for no test, fuzz or packaging tool, build no test or benchmark program, and start the game it built;
# asked for its version, the game answers and exits without a window. A second ./run asks for nothing and
# builds nothing, and one after a change in the sources builds it.
#   light_run_check.sh <source tree> <work folder> <version>
set -uo pipefail
src=$1; work=$2; version=$3
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work/tree" "$work/bin"
tree="$work/tree"
# The tracked files and the new ones not yet added, as they are in the work tree; outside a git checkout,
# everything but the build folders.
if [ -e "$src/.git" ] && git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$tree"
else
  (cd "$src" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$tree"
fi
[ -x "$tree/run" ] || fail "the copy of the tree has no ./run"

# dpkg-query knows only what the stand-in apt-get "installed"; apt-get and sudo write down what they are asked.
installed="$work/installed"; asked="$work/apt-get.log"
: >"$installed"
cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
format='\${Package}\n'; names=()
while [ \$# -gt 0 ]; do
  case \$1 in
    -f) format=\$2; shift ;;
    -f*|--showformat=*) format=\${1#*=}; format=\${format#-f} ;;
    -*) ;;
    *) names+=("\$1") ;;
  esac
  shift
done
status=0
for name in "\${names[@]}"; do
  if grep -qxF "\$name" "$installed"; then
    line=\${format//'\${Package}'/\$name}; line=\${line//'\${Status}'/install ok installed}
    printf '%b' "\$line"
  else
    echo "dpkg-query: no packages found matching \$name" >&2; status=1
  fi
done
exit \$status
EOF
cat >"$work/bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$asked"
command=
for arg in "\$@"; do
  case \$arg in
    -*) ;;
    *) if [ -z "\$command" ]; then command=\$arg
       elif [ "\$command" = install ]; then echo "\$arg" >>"$installed"; fi ;;
  esac
done
EOF
cat >"$work/bin/sudo" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$work/sudo.log"
exec "\$@"
EOF
chmod +x "$work/bin"/*

# The same compiler cache as the other builds, whatever the folder's name.
export CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1
run() { (cd "$tree" && PATH="$work/bin:$PATH" ./run "$@") </dev/null; }

out="$work/first.txt"
run --version >"$out" 2>&1 || { cat "$out"; fail "the first ./run failed"; }
[ "$(tail -n 1 "$out")" = "orvanta $version" ] || { cat "$out"; fail "the first ./run did not start the game"; }
[ -s "$installed" ] || { cat "$out"; fail "./run asked apt-get for nothing though every package was missing"; }
echo "./run asked for: $(tr '\n' ' ' <"$installed")"
for package in cmake g++ qt6-base-dev libopenal-dev fonts-wine; do
  grep -qxF "$package" "$installed" || fail "./run did not ask for $package"
done
# Tests, benchmarks, fuzzing, the window checks' tools, the package's tools and the layout check.
tools='gtest|gmock|benchmark|clang|lintian|debhelper|dpkg-dev|xvfb|xdotool|imagemagick|openbox|desktop-file-utils'
tools+='|appstream|libcap2-bin|valgrind|weston'
if unwanted=$(grep -E "$tools" "$installed"); then
  fail "./run asked for what only the tests need: $(echo $unwanted)"
fi

# Only the game and the tools that draw its pictures and make its sounds: no test program, no benchmark, and
# none of the tools that make only what an installation needs.
programs=$(cd "$tree/build" && find . -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print | sort)
[ -n "$programs" ] || fail "the build folder holds no program"
for program in $programs; do
  case $(basename "$program") in
    orvanta | make_assets | make_pictures | make_sounds) ;;
    *) fail "the build folder of ./run holds $program (all: $(echo $programs))" ;;
  esac
done
[ -x "$tree/build/run/orvanta" ] || fail "no build/run/orvanta"

# Everything is there now: a second ./run installs nothing and starts the game again.
before=$(wc -l <"$asked")
run --version >"$work/second.txt" 2>&1 || { cat "$work/second.txt"; fail "the second ./run failed"; }
[ "$(tail -n 1 "$work/second.txt")" = "orvanta $version" ] || { cat "$work/second.txt"; fail "the second ./run"; }
[ "$(wc -l <"$asked")" -eq "$before" ] || fail "the second ./run asked apt-get again: $(tail -n 2 "$asked")"
# Nor does it build: no file of the sources changed.
! grep -q building "$work/second.txt" || { cat "$work/second.txt"; fail "the second ./run built again"; }

# A change deep in the sources is built before the game starts.
header="$tree/src/shell/program_version.h.in"
sed -i 's/"@PROJECT_VERSION@"/"@PROJECT_VERSION@-changed"/' "$header"
grep -q -- '-changed' "$header" || fail "could not change $header"
run --version >"$work/third.txt" 2>&1 || { cat "$work/third.txt"; fail "./run after a change failed"; }
[ "$(tail -n 1 "$work/third.txt")" = "orvanta $version-changed" ] ||
  { cat "$work/third.txt"; fail "./run started the game without the change"; }

# ./test, by contrast, still asks for the tests' own tools.
: >"$installed"
(cd "$tree" && PATH="$work/bin:$PATH" scripts/setup.sh test) >"$work/test-setup.txt" 2>&1 ||
  { cat "$work/test-setup.txt"; fail "the setup of ./test failed"; }
for package in libgtest-dev libbenchmark-dev clang lintian xvfb; do
  grep -qxF "$package" "$installed" || fail "the setup of ./test did not ask for $package"
done
grep -q 'setup.sh" test$' "$tree/test" || fail "./test does not set up what the tests need"
# The copy and its build are large; what the runs printed and asked for stays.
rm -rf "$tree"
echo "light run check passed"
