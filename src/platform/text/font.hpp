#pragma once

// A TrueType font rasterised on demand into one 8-bit glyph atlas. The renderer uploads
// `atlas().pixels` as a single-channel texture whenever `atlas().version` changes and samples
// its red channel as coverage. Glyph quads are in pixels with y down, relative to a pen origin on
// the baseline; uv coordinates are 0..1 into the atlas, (0, 0) its first row of pixels.
//
// A missing or broken font file logs one line and falls back to built-in box glyphs, so text
// still measures, lays out and draws (as outlined boxes) everywhere.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform::text {

/// The glyph atlas: one byte of coverage per pixel, row by row from the top.
struct GlyphAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height bytes
  /// Changes each time glyphs are added or the atlas is rebuilt.
  std::uint64_t version = 0;
};

/// One glyph to draw: a rectangle in pixels (y down) and where it sits in the atlas.
struct GlyphQuad {
  Vec2 min{0.0f};    // top-left, relative to the pen origin on the baseline
  Vec2 max{0.0f};    // bottom-right
  Vec2 uvMin{0.0f};  // atlas uv of the top-left corner
  Vec2 uvMax{0.0f};  // atlas uv of the bottom-right corner
  char32_t codepoint = 0;
};

/// Vertical metrics of a font at one pixel size (ascent up from the baseline, descent below it, positive).
struct LineMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineGap = 0.0f;
  /// Distance between consecutive baselines.
  float lineHeight() const { return ascent + descent + lineGap; }
};

/// The default font file of the game.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Loads a TrueType file; a missing or broken file logs one line and gives the box-glyph fallback.
  static std::shared_ptr<Font> Load(const std::string& path);
  /// The process-wide default font (DejaVu Sans, or the fallback), loaded on first use.
  static std::shared_ptr<Font> Default();
  /// A font of built-in box glyphs that needs no file.
  static std::shared_ptr<Font> Fallback();

  /// Name for logs and texture keys ("DejaVuSans", or "fallback").
  const std::string& name() const { return name_; }
  /// Whether this is the built-in box-glyph fallback.
  bool isFallback() const { return fallback_; }
  /// How many times any font's atlas was started again (grown or full) in this process; quads
  /// made before a restart are stale.
  static std::uint64_t AtlasRestarts();
  /// The atlas holding every glyph rasterised so far.
  const GlyphAtlas& atlas() const { return atlas_; }

  /// Quads of one line of UTF-8 text at pixelSize, the pen starting at origin on the baseline.
  /// Adds missing glyphs to the atlas (its version then changes). Newlines are skipped.
  std::vector<GlyphQuad> Quads(std::string_view utf8, float pixelSize, Vec2 origin = Vec2{0.0f});
  /// Advance width of one line of UTF-8 text at pixelSize, in pixels (kerning included).
  float MeasureWidth(std::string_view utf8, float pixelSize);
  /// Advance of one code point at pixelSize.
  float Advance(char32_t codepoint, float pixelSize);
  /// Kerning between two code points at pixelSize (usually negative or zero).
  float Kerning(char32_t left, char32_t right, float pixelSize);
  /// Kerning and advance of one code point after another at a whole pixel size (cached).
  float Step(char32_t previous, char32_t codepoint, int pixelSize);
  /// Vertical metrics at pixelSize.
  LineMetrics Metrics(float pixelSize) const;

 private:
  struct GlyphKey {
    char32_t codepoint;
    int pixelSize;
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const { return (std::size_t(k.codepoint) << 10) ^ std::size_t(k.pixelSize); }
  };
  struct Glyph {
    Vec2 offset{0.0f};  // top-left of the bitmap from the pen, pixels, y down
    Vec2 size{0.0f};    // bitmap size in pixels
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    float advance = 0.0f;
  };
  struct Impl;

  Font();
  const Glyph& GlyphFor(char32_t codepoint, int pixelSize);
  bool Pack(int w, int h, int& x, int& y);
  void ResetAtlas(int size);
  void RasteriseBox(const Glyph& glyph);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  bool fallback_ = false;
  GlyphAtlas atlas_;
  std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;  // (left, right, size) → pixels
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

/// Decodes one code point from UTF-8 at index i and advances i; bad bytes give U+FFFD.
char32_t NextCodepoint(std::string_view utf8, std::size_t& i);

}  // namespace platform::text
