// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/packed_bitmap.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Stores a picture as horizontal bands, each with its own colour table and the fewest bits per
// pixel that can number those colours. The builder takes rows in any order, gathers 16-bit places
// per band and packs a band as soon as its last row arrives, so little unpacked data is held at
// once. Finish fills the gaps, stamps a fresh identity and hands the picture over. Reading goes by
// a band's bits: 0 means whole pixels, 16 plain 16-bit places, anything else a packed run.
std::uint64_t NextIdentity()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The smallest width that can number the colours: 4 colours take 2 bits, 5 take 3. Above 65536 it
// gives 0, the mark of a band kept whole.
int BitsFor(std::size_t colors)
{
    for (int bits = 1; bits <= 16; ++bits)
        if (colors <= (std::size_t{1} << bits))
            return bits;
    return 0;
}

}  // namespace

PackedBitmap::PackedBitmap(const Bitmap& picture, int bandHeight)
{
    Builder builder(picture.Width(), picture.Height(), bandHeight);
    for (int y = 0; y < picture.Height(); ++y)
        builder.AddRow(y, picture.ScanLine(y));
    *this = builder.Finish();
}

PackedBitmapBuilder::PackedBitmapBuilder(int width, int height, int bandHeight)
{
    if (width <= 0 || height <= 0)
        return;
    packed_.width_ = width;
    packed_.height_ = height;
    // A band height below 1 makes the whole picture one band.
    packed_.bandHeight_ = bandHeight < 1 ? height : std::min(bandHeight, height);
    // Rounds up, so the last band may be shorter: 10 rows in bands of 4 give 3 bands of 4, 4 and 2
    // rows.
    const std::size_t bands =
        static_cast<std::size_t>((height + packed_.bandHeight_ - 1) / packed_.bandHeight_);
    packed_.bands_.resize(bands);
    filling_.resize(bands);
}

void PackedBitmapBuilder::AddRow(int y, const std::uint32_t* pixels)
{
    if (y < 0 || y >= packed_.height_)
        return;
    const std::size_t index = static_cast<std::size_t>(y / packed_.bandHeight_);
    Filling& band = filling_[index];
    const int rows = packed_.BandRows(index);
    const std::size_t width = static_cast<std::size_t>(packed_.width_);
    const std::size_t at = width * static_cast<std::size_t>(y % packed_.bandHeight_);
    // An empty given means the band is either untouched or closed; only the row count tells which.
    if (band.given.empty()) {
        if (band.rows == rows)
            return;  // closed already
        band.places.assign(width * rows, 0);
        band.given.assign(static_cast<std::size_t>(rows), false);
    }
    // The first copy of a row wins. Counting a repeated row would close the band while another row
    // is still missing.
    if (band.given[static_cast<std::size_t>(y % packed_.bandHeight_)])
        return;
    band.given[static_cast<std::size_t>(y % packed_.bandHeight_)] = true;
    for (std::size_t x = 0; x < width && band.whole.empty(); ++x) {
        auto it = band.place.find(pixels[x]);
        if (it == band.place.end()) {
            // Places run from 0 to 65535, so the table is full and this pixel brings one colour
            // too many.
            if (band.place.size() == 65536) {
                // Too many colours for 16 bits: the band keeps its pixels whole.
                std::vector<std::uint32_t> colors(band.place.size());
                for (const auto& [color, place] : band.place)
                    colors[place] = color;
                // Covers every row of the band; those not given yet get a filler that their own
                // AddRow overwrites.
                band.whole.resize(band.places.size());
                for (std::size_t i = 0; i < band.places.size(); ++i)
                    band.whole[i] = colors[band.places[i]];
                std::vector<std::uint16_t>().swap(band.places);
                std::unordered_map<std::uint32_t, std::uint16_t>().swap(band.place);
                break;
            }
            it = band.place.emplace(pixels[x], static_cast<std::uint16_t>(band.place.size())).first;
        }
        band.places[at + x] = it->second;
    }
    // Copies the full row, including the pixels the loop had not reached when the band changed
    // over.
    if (!band.whole.empty())
        std::copy_n(pixels, width, band.whole.begin() + static_cast<std::ptrdiff_t>(at));
    if (++band.rows == rows)
        Close(index);
}

void PackedBitmapBuilder::Close(std::size_t index)
{
    // The band's gathering room goes at once; its count of rows stays, to mark it closed.
    const auto release = [](Filling& band) {
        // With given empty and rows at its full count, AddRow knows the band as closed and drops
        // later rows.
        const int rows = band.rows;
        band = Filling{};
        band.rows = rows;
    };
    Filling& from = filling_[index];
    PackedBitmap::Band& band = packed_.bands_[index];
    if (!from.whole.empty()) {
        band.bits = 0;
        band.whole = std::move(from.whole);
        release(from);
        return;
    }
    band.colors.assign(from.place.size(), 0);
    for (const auto& [color, place] : from.place)
        band.colors[place] = color;
    band.bits = BitsFor(band.colors.size());
    if (band.bits == 16) {
        // Kept as they were gathered: no second copy, not even for a moment.
        band.wide = std::move(from.places);
        release(from);
        return;
    }
    // One run of bits through the band's rows; each place takes at most three bytes, and the run
    // ends with room for the last one's third.
    band.indexes.assign((from.places.size() * band.bits + 7) / 8 + 2, 0);
    for (std::size_t i = 0; i < from.places.size(); ++i) {
        // Place number 5 at 3 bits starts at bit 15, so in byte 1, shifted by 7. The bytes start
        // at zero and places do not overlap, so OR is enough.
        const std::size_t bit = i * static_cast<std::size_t>(band.bits);
        const std::uint32_t shifted = std::uint32_t{from.places[i]} << (bit % 8);
        std::uint8_t* out = band.indexes.data() + bit / 8;
        out[0] |= static_cast<std::uint8_t>(shifted);
        out[1] |= static_cast<std::uint8_t>(shifted >> 8);
        out[2] |= static_cast<std::uint8_t>(shifted >> 16);
    }
    release(from);
}

PackedBitmap PackedBitmapBuilder::Finish()
{
    // The rows never given are black.
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(packed_.width_), 0xff000000u);
    for (std::size_t index = 0; index < filling_.size(); ++index) {
        const int rows = packed_.BandRows(index);
        // The row count is checked again each time, because the AddRow below may close the band
        // and empty its given.
        for (int row = 0; row < rows && filling_[index].rows < rows; ++row)
            if (filling_[index].given.empty() || !filling_[index].given[static_cast<std::size_t>(row)])
                AddRow(static_cast<int>(index) * packed_.bandHeight_ + row, black.data());
    }
    filling_.clear();
    packed_.identity_ = NextIdentity();
    PackedBitmap done = std::move(packed_);
    // Leaves no size of the finished picture behind beside the emptied filling_.
    packed_ = PackedBitmap{};
    return done;
}

bool PackedBitmap::LoadBmp(const QString& path, int bandHeight, QString* error)
{
    std::optional<Builder> builder;
    const bool read = ReadBmpRows(
        path,
        [&](int width, int height) {
            builder.emplace(width, height, bandHeight);
            return true;
        },
        [&](int y, const std::uint32_t* pixels) { builder->AddRow(y, pixels); }, error);
    // Rows went to the builder alone, so a failed read leaves this picture as it was.
    if (!read || !builder)
        return false;
    *this = builder->Finish();
    return true;
}

int PackedBitmap::BandRows(std::size_t index) const
{
    const int top = static_cast<int>(index) * bandHeight_;
    return std::min(bandHeight_, height_ - top);
}

// Does no range check; Pixel does that first.
std::uint32_t PackedBitmap::BandPixel(const Band& band, int x, int row) const
{
    if (band.bits == 0)
        return band.whole[static_cast<std::size_t>(row) * width_ + x];
    if (band.bits == 16)
        return band.colors[band.wide[static_cast<std::size_t>(row) * width_ + x]];
    const std::size_t bit =
        (static_cast<std::size_t>(row) * width_ + x) * static_cast<std::size_t>(band.bits);
    const std::uint8_t* at = band.indexes.data() + bit / 8;
    // A place has at most 15 bits here and starts at most 7 bits into its byte, so 22 bits reach
    // it and three bytes suffice.
    const std::uint32_t window = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
    return band.colors[(window >> (bit % 8)) & ((1u << band.bits) - 1)];
}

std::uint32_t PackedBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // Drops the top byte, so the result is 0xRRGGBB as from Bitmap::Pixel.
    return BandPixel(bands_[y / bandHeight_], x, y % bandHeight_) & 0x00ffffffu;
}

void PackedBitmap::Unpack(int x, int y, int w, int h, Bitmap& dest) const
{
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int cw = std::min(w, width_ - x);
    const int ch = std::min(h, height_ - y);
    if (cw <= 0 || ch <= 0) {
        dest.Clear();
        return;
    }
    // A bitmap of the right size is reused, since every pixel is overwritten below anyway.
    if (dest.Width() != cw || dest.Height() != ch)
        dest.SetSize(cw, ch);
    // Fetched once, which marks all of dest as written; the rows then go through QImage without
    // marking it again.
    QImage& image = dest.Image();
    for (int row = 0; row < ch; ++row) {
        const int from = y + row;
        UnpackRow(bands_[from / bandHeight_], x, from % bandHeight_, cw,
                  reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
    }
}

// The stretch must lie within the row, as Unpack's clipping ensures.
void PackedBitmap::UnpackRow(const Band& band, int x, int row, int count, std::uint32_t* out) const
{
    const std::size_t first = static_cast<std::size_t>(row) * width_ + x;
    if (band.bits == 0) {
        std::copy_n(band.whole.data() + first, count, out);
        return;
    }
    const std::uint32_t* colors = band.colors.data();
    if (band.bits == 16) {
        const std::uint16_t* places = band.wide.data() + first;
        for (int i = 0; i < count; ++i)
            out[i] = colors[places[i]];
        return;
    }
    // Four bytes read at once hold a place wherever in its first byte it starts; the run's last places,
    // with fewer bytes after them, are read three bytes at a time, as the run has room for.
    const std::size_t bits = static_cast<std::size_t>(band.bits);
    const std::uint32_t mask = (1u << bits) - 1;
    const std::uint8_t* run = band.indexes.data();
    const std::size_t size = band.indexes.size();
    std::size_t bit = first * bits;
    // The places whose first byte has three more after it.
    const std::size_t roomy = size < 4 ? 0 : ((size - 4) * 8 + 7) / bits + 1;
    // Turns that count for the whole run into one for this stretch, from 0 to count.
    const int fourBytes = static_cast<int>(std::clamp<std::size_t>(roomy, first, first + count) - first);
    int i = 0;
    for (; i < fourBytes; ++i, bit += bits) {
        const std::uint8_t* at = run + bit / 8;
        const std::uint32_t window =
            at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
        out[i] = colors[(window >> (bit % 8)) & mask];
    }
    for (; i < count; ++i, bit += bits) {
        const std::uint8_t* at = run + bit / 8;
        const std::uint32_t window = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
        out[i] = colors[(window >> (bit % 8)) & mask];
    }
}

Bitmap PackedBitmap::Unpacked() const
{
    Bitmap whole;
    Unpack(0, 0, width_, height_, whole);
    return whole;
}

// Counts the stored elements only, not spare capacity or the band objects themselves.
std::size_t PackedBitmap::Bytes() const
{
    std::size_t bytes = 0;
    for (const Band& band : bands_)
        bytes += band.indexes.size() + band.wide.size() * 2 + band.colors.size() * 4 + band.whole.size() * 4;
    return bytes;
}
