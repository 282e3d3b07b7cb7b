#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Builds the Debian package from a copy of the tree in build-deb/ (dpkg-buildpackage writes beside the source
# folder, so the tree's own parent stays clean), checks it with lintian, sees that it holds what
# "cmake --install" puts into /usr, unpacks it into a scratch root and runs the installed-game check there.
# ./test runs it after the other tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$here/build-deb"
fail() { echo "FAIL: $*"; exit 1; }

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
src="$work/orvanta-${version%-*}"
rm -rf "$work"
mkdir -p "$src"

# The tracked files and the new ones not yet added, as they are in the work tree; or, outside a git
# checkout, everything but the build folders.
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
     tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$src"
else
  (cd "$here" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$src"
fi

# debhelper gives the build a home of its own; the compiler cache stays the user's.
if command -v ccache >/dev/null; then
  CCACHE_DIR="$(ccache -k cache_dir)"
  export CCACHE_DIR
fi
echo "Building the package orvanta $version (log in $work/build.log)"
# Built here with warnings as errors, like every build of ./test; the package's own rules leave them warnings.
(cd "$src" && DEB_CXXFLAGS_APPEND=-Werror DEB_BUILD_OPTIONS="nocheck parallel=2" dpkg-buildpackage -us -uc -b) \
  >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "the package did not build"; }
deb="$work/orvanta_${version}_${arch}.deb"
changes="$work/orvanta_${version}_${arch}.changes"
[ -f "$deb" ] || fail "no $(basename "$deb")"

echo "lintian:"
lintian -I --fail-on error,warning "$changes" || fail "lintian found errors or warnings"

rm -rf "$work/root"
dpkg-deb -x "$deb" "$work/root"
# What the build's own install puts into /usr, with the manual page compressed, and besides that only the
# package's documentation folder and its lintian overrides.
DESTDIR="$work/stage" cmake --install "$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" >/dev/null
files() {
  (cd "$1" && find . ! -type d | sed 's|^\(\./usr/share/man/.*\)\.gz$|\1|' |
     grep -v -e '^\./usr/share/doc/orvanta/' -e '^\./usr/share/lintian/overrides/orvanta$' | sort)
}
diff <(files "$work/stage") <(files "$work/root") || fail "the package's files differ from the install's"
[ -f "$work/root/usr/share/doc/orvanta/copyright" ] || fail "no copyright file in the package"

# One release everywhere: the program's version comes from CMake's project(), the package's from its changelog.
answer=$("$work/root/usr/bin/orvanta" --version)
[ "$answer" = "orvanta ${version%-*}" ] || fail "the packaged program says \"$answer\" in a package of $version"
grep -q "^## ${version%-*} " "$here/NEWS.md" || fail "NEWS.md has no entry for ${version%-*}"

"$here/tests/install/install_check.sh" --root "$work/root" /usr bin share/orvanta "$work/shots"
echo "package check passed: $(basename "$deb")"
