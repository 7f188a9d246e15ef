/*
 * Turns UTF-8 text into textured quads, rasterising each glyph on first use into one
 * single-channel atlas. Quads and MeasureWidth decode with NextCodepoint and advance with Step;
 * both reach GlyphFor, which looks in the cache, or else measures, packs and draws the glyph. A
 * font without Impl, the result of any failed load, draws hollow boxes through the same path. When
 * the atlas is full it is replaced and the glyph cache cleared, so earlier uv rectangles and glyph
 * references die; atlas_.version rises with every change to the pixels.
 */
#include "platform/text/font.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log/log.hpp"

namespace platform::text {
namespace {

// Atlas sides are 512, 1024 or 2048. Powers of two let RasteriseBox recover whole pixel positions
// from uv values without rounding error.
constexpr int kFirstAtlasSize = 512;
constexpr int kLargestAtlasSize = 2048;
constexpr int kPadding = 1;
constexpr int kLargestPixelSize = 256;
constexpr std::uintmax_t kLargestFontFile = 32u * 1024u * 1024u;

// 15.6 becomes 16, 0.2 becomes 1 and 400 becomes 256. Metrics, advances and glyphs all go through
// it, so they agree on one size.
int RoundedSize(float pixelSize) {
  if (!(pixelSize > 0.0f)) return 1;  // also NaN
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kLargestPixelSize);
}

std::atomic<std::uint64_t> g_atlas_restarts{0};

}  // namespace

std::uint64_t Font::AtlasRestarts() { return g_atlas_restarts.load(); }

// stb_truetype keeps a pointer into `data`, so the bytes must stay in place as long as `info` is
// used; the two therefore live and move as one heap object.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::Fallback() {
  std::shared_ptr<Font> font(new Font());
  font->name_ = "fallback";
  font->fallback_ = true;
  font->ResetAtlas(kFirstAtlasSize);
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    Log::Warning("Font file not found: {} (using built-in box glyphs)", path);
    return Fallback();
  }
  if (size == 0 || size > kLargestFontFile) {
    Log::Warning("Font file has an unusable size ({} bytes): {} (using built-in box glyphs)", size, path);
    return Fallback();
  }
  auto impl = std::make_unique<Impl>();
  impl->data.resize(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(impl->data.data()), static_cast<std::streamsize>(size))) {
    Log::Warning("Font file could not be read: {} (using built-in box glyphs)", path);
    return Fallback();
  }
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Warning("Font file is not a TrueType font: {} (using built-in box glyphs)", path);
    return Fallback();
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  // Ascent minus descent is the divisor in stbtt_ScaleForPixelHeight, so it must be positive. With
  // 1600 and -400 it is 2000, and size 20 gives a scale of 0.01.
  if (impl->ascent - impl->descent <= 0) {
    Log::Warning("Font file has no usable metrics: {} (using built-in box glyphs)", path);
    return Fallback();
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::move(impl);
  font->name_ = std::filesystem::path(path).stem().string();
  font->ResetAtlas(kFirstAtlasSize);
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::once_flag once;
  static std::shared_ptr<Font> font;
  // Runs once per process: if the file cannot be loaded, the fallback stays for good.
  std::call_once(once, [] { font = Load(kDefaultFontPath); });
  return font;
}

// Kerning values are kept, as they do not depend on the atlas. A reference from GlyphFor does not
// survive this call.
void Font::ResetAtlas(int size) {
  atlas_.width = size;
  atlas_.height = size;
  atlas_.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  ++atlas_.version;
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// Fills shelves from left to right, each as high as its tallest cell. A 20 by 30 glyph takes a 22
// by 32 cell with padding, so 23 such glyphs fit across 512 (506 pixels) and the 24th opens a
// shelf 32 pixels lower. On false, x and y are left untouched.
bool Font::Pack(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > atlas_.width || h + 2 * kPadding > atlas_.height) return false;
  if (shelfX_ + w + 2 * kPadding > atlas_.width) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 2 * kPadding > atlas_.height) return false;
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

LineMetrics Font::Metrics(float pixelSize) const {
  const float size = static_cast<float>(RoundedSize(pixelSize));
  if (!impl_) return {size * 0.8f, size * 0.2f, size * 0.1f};
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
  return {impl_->ascent * scale, -impl_->descent * scale, impl_->lineGap * scale};
}

float Font::Advance(char32_t codepoint, float pixelSize) {
  const float size = static_cast<float>(RoundedSize(pixelSize));
  if (!impl_) return codepoint == U' ' ? size * 0.3f : size * 0.6f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * stbtt_ScaleForPixelHeight(&impl_->info, size);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) {
  if (!impl_) return 0.0f;
  const float size = static_cast<float>(RoundedSize(pixelSize));
  const int kern = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return kern * stbtt_ScaleForPixelHeight(&impl_->info, size);
}

void Font::RasteriseBox(const Glyph& glyph) {
  const int x0 = static_cast<int>(glyph.uvMin.x * atlas_.width);
  const int y0 = static_cast<int>(glyph.uvMin.y * atlas_.height);
  const int w = static_cast<int>(glyph.size.x);
  const int h = static_cast<int>(glyph.size.y);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      atlas_.pixels[static_cast<std::size_t>(y0 + y) * atlas_.width + (x0 + x)] = edge ? 255 : 0;
    }
  }
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint, int pixelSize) {
  const GlyphKey key{codepoint, pixelSize};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float scale = 0.0f;
  const bool blank = codepoint == U' ' || codepoint == U'\t';
  if (impl_) {
    scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  } else if (!blank) {
    // At size 24 the box runs from 1 to 13 across and from -16 to the baseline at 0, with y
    // growing downwards; its advance is 14.4.
    x0 = std::max(1, pixelSize / 20);
    x1 = x0 + std::max(2, pixelSize / 2);
    y0 = -static_cast<int>(pixelSize * 0.7f);
    y1 = 0;
  }
  const int w = std::max(0, x1 - x0);
  const int h = std::max(0, y1 - y0);

  Glyph glyph;
  glyph.advance = Advance(codepoint, static_cast<float>(pixelSize));
  glyph.offset = Vec2(static_cast<float>(x0), static_cast<float>(y0));
  glyph.size = Vec2(static_cast<float>(w), static_cast<float>(h));
  if (w > 0 && h > 0) {
    int px = 0, py = 0;
    if (!Pack(w, h, px, py)) {
      // Full: grow the atlas, or start it again; earlier quads are stale either way,
      // which the version change tells the renderer.
      ResetAtlas(std::min(atlas_.width * 2, kLargestAtlasSize));
      ++g_atlas_restarts;
      if (!Pack(w, h, px, py)) {
        // Still no room in the new atlas: the glyph is cached with its advance alone, so text
        // keeps its spacing and the next lookup does not reset the atlas again.
        Glyph empty;
        empty.advance = glyph.advance;
        return glyphs_.emplace(key, empty).first->second;
      }
    }
    glyph.uvMin = Vec2(static_cast<float>(px) / atlas_.width, static_cast<float>(py) / atlas_.height);
    glyph.uvMax = Vec2(static_cast<float>(px + w) / atlas_.width, static_cast<float>(py + h) / atlas_.height);
    if (impl_) {
      stbtt_MakeCodepointBitmap(&impl_->info, &atlas_.pixels[static_cast<std::size_t>(py) * atlas_.width + px], w, h,
                                atlas_.width, scale, scale, static_cast<int>(codepoint));
    } else {
      RasteriseBox(glyph);
    }
    ++atlas_.version;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

std::vector<GlyphQuad> Font::Quads(std::string_view utf8, float pixelSize, Vec2 origin) {
  std::vector<GlyphQuad> quads;
  const int size = RoundedSize(pixelSize);
  // Rasterise everything first: a growing atlas would make earlier uv rectangles stale.
  for (std::size_t i = 0; i < utf8.size();) GlyphFor(NextCodepoint(utf8, i), size);
  float pen = origin.x;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodepoint(utf8, i);
    if (c == U'\n' || c == U'\r') continue;
    // Step minus the plain advance leaves the kerning alone, which shifts the pen before the glyph
    // is placed.
    if (previous) pen += Step(previous, c, size) - GlyphFor(c, size).advance;
    const Glyph& g = GlyphFor(c, size);
    if (g.size.x > 0.0f && g.size.y > 0.0f) {
      GlyphQuad q;
      // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do not
      // add up along the line.
      q.min = Vec2(std::round(pen) + g.offset.x, origin.y + g.offset.y);
      q.max = q.min + g.size;
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.codepoint = c;
      quads.push_back(q);
    }
    pen += g.advance;
    previous = c;
  }
  return quads;
}

float Font::Step(char32_t previous, char32_t c, int pixelSize) {
  const float advance = GlyphFor(c, pixelSize).advance;
  if (!previous || !impl_) return advance;
  // Codepoints need 21 bits and sizes at most 9, so the parts sit at bits 40 to 60, 16 to 36 and 0
  // to 8 without overlap, and no two combinations share a key.
  const std::uint64_t key = (std::uint64_t(previous) << 40) ^ (std::uint64_t(c) << 16) ^ std::uint64_t(pixelSize);
  auto it = kerning_.find(key);
  if (it == kerning_.end()) it = kerning_.emplace(key, Kerning(previous, c, static_cast<float>(pixelSize))).first;
  return advance + it->second;
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) {
  const int size = RoundedSize(pixelSize);
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodepoint(utf8, i);
    if (c == U'\n' || c == U'\r') continue;
    width += Step(previous, c, size);
    previous = c;
  }
  return width;
}

// Decodes one codepoint at i, which must be below s.size(), and moves i on by at least one byte,
// so the callers' loops end. For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC. Malformed sequences
// caught below give U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text uses up the rest.
  if (i + extra >= s.size()) {
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      // Stops at the offending byte without consuming it, since it may begin the next character.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += extra + 1;
  // Four-byte forms can reach 0x1FFFFF, and surrogates are not characters.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace platform::text
