// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"

// A picture kept small for reading in parts: its rows are cut into bands, and each band keeps its
// pixels as places in a table of its own colours, in as few bits as that many colours take (1 to
// 16); a band of more colours than 16 bits can tell keeps them whole. A picture of few
// colours, such as the gun's frames, so takes a fraction of a bitmap's room. It is never drawn into:
// a changed picture is packed anew.
class PackedBitmap {
public:
    PackedBitmap() = default;
    // Bands of bandHeight rows (the last may have fewer); a band height below 1 makes one band.
    PackedBitmap(const Bitmap& picture, int bandHeight);

    // Packs a picture that comes row by row.
    using Builder = class PackedBitmapBuilder;

    // Reads a bitmap file straight into packed form; on failure the picture is left as it was and
    // error tells why, as Bitmap::LoadBmp does.
    bool LoadBmp(const QString& path, int bandHeight, QString* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }
    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBB; 0 outside

    // Makes dest the part of the picture at (x, y) (both at least 0), w x h where the picture is that
    // large and cut short at its edges where it is not; empty where nothing of it is there. A block
    // copy from dest so draws exactly what the same copy from the whole picture would.
    void Unpack(int x, int y, int w, int h, Bitmap& dest) const;
    Bitmap Unpacked() const;

    // Different for every picture packed, so that whoever keeps a part unpacked knows when it is stale.
    std::uint64_t Identity() const { return identity_; }
    std::size_t Bytes() const;  // the room the pixels take

private:
    friend class PackedBitmapBuilder;
    struct Band {
        int bits = 0;  // 0: the pixels are kept whole
        std::vector<std::uint32_t> colors;
        std::vector<std::uint8_t> indexes;  // below 16 bits a place: one run of bits, row after row
        std::vector<std::uint16_t> wide;    // rows of width places, at 16 bits
        std::vector<std::uint32_t> whole;   // rows of width pixels
    };
    std::uint32_t BandPixel(const Band& band, int x, int row) const;
    // count pixels of one of the band's rows from x on, as the bitmap keeps them.
    void UnpackRow(const Band& band, int x, int row, int count, std::uint32_t* out) const;
    int BandRows(std::size_t index) const;

    int width_ = 0;
    int height_ = 0;
    int bandHeight_ = 1;
    std::vector<Band> bands_;
    std::uint64_t identity_ = 0;
};

// Packs a picture that comes row by row, as a file is read: only the band being filled is held
// in more room than it will take at the end.
class PackedBitmapBuilder {
public:
    PackedBitmapBuilder(int width, int height, int bandHeight);
    // Each row once, in any order; pixels as a bitmap keeps them. Rows never given stay black.
    void AddRow(int y, const std::uint32_t* pixels);
    PackedBitmap Finish();

private:
    struct Filling {
        std::vector<std::uint16_t> places;  // 16 bits a pixel until the band is whole
        std::vector<std::uint32_t> whole;   // once its colours outgrow 16 bits
        std::unordered_map<std::uint32_t, std::uint16_t> place;
        std::vector<bool> given;  // which of its rows came
        int rows = 0;             // how many came; all of them closes the band
    };
    void Close(std::size_t index);
    PackedBitmap packed_;
    std::vector<Filling> filling_;
};
