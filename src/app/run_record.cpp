/*
 * Turns a RunRecord into line-based text and back, and refuses text that is malformed, altered or
 * cut short. FormatRunRecord writes the lines and closes them with a checksum of what stands
 * before it. ParseRunRecord checks the version line, passes the following lines one by one to a
 * Reader that fills the record, and returns that record only on reaching a valid 'end' line.
 * Encode and Decode, FloatBits and FromBits are pairs, so a change to the written form of a word
 * or a float must be made on both sides. LoadRunRecord and SaveRunRecord wrap the two directions
 * with file access.
 */
#include "app/run_record.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/log/log.hpp"

namespace app {
namespace {

// A record file, line by line:
//   bussim-record VERSION
//   scene NAME | drive ORIGIN DEST | autopilot | ferry | camera VIEW | traffic LEVEL | menu-screen NAME | dev | ads [offline] [instant] | size W H
//   script TEXT
//   profile int|long|float|text KEY VALUE        (a float by its 32 bits)
//   dt FRAME BITS                                 (from that frame on, each frame covers that float)
//   event FRAME KIND VALUE...                     (see kEventKinds)
//   load FRAME SCENE
//   end FRAMES STATE_HASH CHECKSUM               (FNV-1a 64 of every byte before the checksum)
// Words are percent-encoded: bytes other than letters, digits and . _ - / : as %XX, an empty word as ~.
constexpr std::string_view kMagic = "bussim-record";
// Bounds the frame numbers on dt, event and load lines as well as the frame count on the 'end'
// line.
constexpr std::int64_t kMostFrames = 100000000;
// One day. The refusal message for 'dt' spells out 86400 by hand, so the two must change together.
constexpr float kLongestFrame = 86400.0f;  // seconds
// Compared with the file's size before reading, because LoadRunRecord takes the whole file into
// memory. Its message names the 256 MB as plain text.
constexpr std::uintmax_t kLargestFile = 256u * 1024u * 1024u;

// `fields` counts only the values after the kind: "event 12 key 1 97 0" has six words, less three
// for 'event', frame and kind, which leaves the 3 of "key".
struct EventKind {
  std::string_view name;
  std::size_t fields;
};
// key: down sym repeat; motion: which x y; button: down which button x y; wheel: which x y direction;
// finger: phase(0 down, 1 move, 2 up) touch finger xbits ybits; padadd/padremove: which;
// padaxis: which axis value; padbutton: down which button; sensor: which xbits ybits zbits;
// window: event width height (a resize); size: width height (the frame loop's drawing surface).
constexpr EventKind kEventKinds[] = {{"key", 3},    {"motion", 3},    {"button", 5},  {"wheel", 4},
                                     {"finger", 5}, {"padadd", 1},    {"padremove", 1}, {"padaxis", 3},
                                     {"padbutton", 3}, {"sensor", 4}, {"window", 3},  {"size", 2}};

// The multiplication wraps modulo 2^64, as unsigned arithmetic does. The cast to unsigned char
// matters: where char is signed, a byte above 7F would otherwise be sign-extended and change the
// upper bits too, giving another sum for the same file.
std::uint64_t Checksum(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Spelled out as ranges so that no locale can change the answer. Space and newline are excluded
// because they separate words and lines, % and ~ because they have meanings of their own. Decode
// applies the same test, so a character removed here makes older records that hold it unreadable.
bool Plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
         c == '/' || c == ':';
}

// "Bus 7" becomes "Bus%207". A text that really is "~" becomes "%7E", which keeps the bare ~ free
// to mean empty.
std::string Encode(std::string_view text) {
  if (text.empty()) return "~";
  std::string out;
  for (const char c : text) {
    if (Plain(c)) out += c;
    else out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return out;
}

// Takes lower case too, though Encode writes upper case only; -1 means the character is no hex
// digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The inverse of Encode. Gives nothing for an empty word (two spaces in a row), an incomplete or
// non-hex escape, or a raw character that Encode would have escaped, such as a ~ inside a longer
// word.
std::optional<std::string> Decode(std::string_view word) {
  if (word == "~") return std::string();
  if (word.empty()) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%') {
      // The index is tested before the character is read, so a word ending in "%" or "%4" yields
      // -1 and is refused instead of being read past its end.
      const int high = i + 1 < word.size() ? HexDigit(word[i + 1]) : -1;
      const int low = i + 2 < word.size() ? HexDigit(word[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step then passes the %. For "%20" the byte added is 2
      // * 16 + 0 = 32, a space.
      i += 2;
    } else if (Plain(word[i])) {
      out += word[i];
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Splits at each single space and keeps empty words, so a doubled or trailing space shows up as a
// wrong count or an undecodable word. Even an empty line gives one (empty) word, which lets
// callers read the first word unchecked. The views point into the text given, which must outlive
// them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // `<=` rather than `<`, so that a line ending in a space still gives its last, empty word;
  // `start` then becomes size + 1 and the loop ends.
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The number must take up the whole word and fit T: "12x", an empty word and an overflow all give
// nothing, and so does a minus sign when T is unsigned. With base 16 no "0x" prefix is accepted.
template <typename T>
std::optional<T> Whole(std::string_view word, int base = 10) {
  T value{};
  if (word.empty() || word.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Writing the bits as a decimal integer brings back exactly the same float, with no rounding on
// the way: 1.0f is written as 1065353216.
std::string FloatBits(float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); }

// Any 32-bit pattern passes, NaN and infinity included; a caller that needs a finite number must
// test for it.
std::optional<float> FromBits(std::string_view word) {
  const std::optional<std::uint32_t> bits = Whole<std::uint32_t>(word);
  if (!bits) return std::nullopt;
  return std::bit_cast<float>(*bits);
}

// Reads the lines after the version line into `record`; returns what is wrong, if anything.
class Reader {
 public:
  explicit Reader(RunRecord& record) : record_(record) {}

  // Returns nothing when the line was taken, or else the message for the RecordError. A refused
  // line may already have stored part of its values, so the record is of no use after an error.
  // Where a line with a single value comes twice, such as scene or size, the later one stands.
  std::optional<std::string> Line(const std::vector<std::string_view>& w) {
    const std::string_view kind = w[0];
    const std::size_t n = w.size();
    auto wrong_count = [&](std::string_view form) { return fmt::format("'{}' wants the form '{}'", kind, form); };
    if (kind == "scene") {
      if (n != 2) return wrong_count("scene NAME");
      const auto name = Decode(w[1]);
      // An empty scene, written ~, decodes well but is refused here; the names of a drive may be
      // empty.
      if (!name || name->empty()) return std::string("the scene name is not readable");
      record_.scene = *name;
    } else if (kind == "drive") {
      if (n != 3) return wrong_count("drive ORIGIN DEST");
      const auto origin = Decode(w[1]), destination = Decode(w[2]);
      if (!origin || !destination) return std::string("the route is not readable");
      record_.drive = std::pair{*origin, *destination};
    } else if (kind == "autopilot" || kind == "dev" || kind == "ferry") {
      // These kinds carry no value: the presence of the line sets the flag, and its absence leaves
      // the default of false.
      if (n != 1) return wrong_count(kind);
      (kind == "dev" ? record_.dev : kind == "ferry" ? record_.ferry : record_.autopilot) = true;
    } else if (kind == "time") {
      if (n != 2) return wrong_count("time HH:MM");
      const auto name = Decode(w[1]);
      if (!name) return std::string("the time is not readable");
      record_.startTime = *name;
    } else if (kind == "camera" || kind == "traffic" || kind == "menu-screen") {
      if (n != 2) return wrong_count(fmt::format("{} NAME", kind));
      const auto name = Decode(w[1]);
      if (!name) return std::string("the name is not readable");
      (kind == "camera" ? record_.camera : kind == "traffic" ? record_.traffic : record_.menuScreen) = *name;
    } else if (kind == "ads") {
      for (std::size_t i = 1; i < n; ++i) {
        if (w[i] == "offline") {
          record_.adsOffline = true;
        } else if (w[i] == "instant") {
          record_.adsInstant = true;
        } else {
          return std::string("'ads' wants the words offline and instant");
        }
      }
    } else if (kind == "size") {
      // The word count is tested before w[1] and w[2] are touched, so a short line leaves both
      // empty and falls into the one message below. The limits are inclusive: 8192 passes, 8193
      // does not.
      const auto width = n == 3 ? Whole<int>(w[1]) : std::nullopt, height = n == 3 ? Whole<int>(w[2]) : std::nullopt;
      if (!width || !height || *width < 16 || *height < 16 || *width > 8192 || *height > 8192) {
        return std::string("'size' wants WIDTH HEIGHT, each 16 to 8192");
      }
      record_.width = *width;
      record_.height = *height;
    } else if (kind == "safe-insets") {
      for (int i = 0; i < 4; ++i) {
        const auto inset = n == 5 ? Whole<int>(w[static_cast<std::size_t>(i + 1)]) : std::nullopt;
        if (!inset || *inset < 0 || *inset > 4096) return std::string("'safe-insets' wants LEFT TOP RIGHT BOTTOM, each 0 to 4096");
        record_.safeInsets[static_cast<std::size_t>(i)] = *inset;
      }
    } else if (kind == "script") {
      if (n != 2) return wrong_count("script TEXT");
      // Keeps an empty script ("script ~") apart from no script at all, since the optional is set
      // in the first case only.
      record_.script = Decode(w[1]);
      if (!record_.script) return std::string("the script is not readable");
    } else if (kind == "profile") {
      return Profile(w);
    } else if (kind == "dt") {
      const auto frame = n == 3 ? Frame(w[1]) : std::nullopt;
      // The finite test that follows is needed for NaN: both comparisons with the limits are false
      // for it and would let it through.
      const auto seconds = n == 3 ? FromBits(w[2]) : std::nullopt;
      // A window that stalled (dragged, or the machine asleep) may give a frame of minutes.
      if (!frame || !seconds || !std::isfinite(*seconds) || *seconds < 0.0f || *seconds > kLongestFrame) {
        return fmt::format("'dt' wants FRAME BITS: a frame from 1 to {} and a float from 0 to 86400 seconds by its bits",
                           kMostFrames);
      }
      // The first entry must be for frame 1, so that no frame is left without a length; later ones
      // must strictly increase. With entries for 1 and 40, frames 1 to 39 use the first and the
      // next allowed entry is for 41.
      const std::int64_t expected = record_.frameSeconds.empty() ? 1 : record_.frameSeconds.back().first + 1;
      if (record_.frameSeconds.empty() ? *frame != 1 : *frame < expected) {
        return fmt::format("'dt' for frame {} comes out of order (the first is for frame 1, each later one for a later frame)", *frame);
      }
      record_.frameSeconds.emplace_back(*frame, *seconds);
    } else if (kind == "event") {
      if (n < 3) return wrong_count("event FRAME KIND VALUE...");
      const auto frame = Frame(w[1]);
      if (!frame) return fmt::format("the event's frame is not a frame number from 1 to {}", kMostFrames);
      // An equal frame is fine: one frame may consume several events, and they keep the order of
      // their lines.
      if (!record_.events.empty() && *frame < record_.events.back().frame) return std::string("the event goes back in frames");
      const std::optional<std::size_t> fields = RecordedEventFields(w[2]);
      if (!fields) return fmt::format("'{}' is no kind of event", w[2]);
      if (n - 3 != *fields) return fmt::format("a '{}' event has {} values, not {}", w[2], *fields, n - 3);
      RecordedEvent event{*frame, std::string(w[2]), {}};
      for (std::size_t i = 3; i < n; ++i) {
        const auto value = Whole<std::int64_t>(w[i]);
        if (!value) return fmt::format("'{}' is not a whole number", w[i]);
        event.values.push_back(*value);
      }
      // Sizes reach the renderer and the layout: only those a window can have.
      const bool sized = event.kind == "size" || event.kind == "window";
      // Where the width stands among the values: a 'size' event starts with it, a 'window' event
      // has its event number first.
      const std::size_t first = event.kind == "size" ? 0 : 1;
      // The field count was checked above, so both indexes exist. A window may report a side of 0,
      // a drawing surface needs at least 16, and both stop at 32768.
      for (std::size_t i = first; sized && i < first + 2; ++i) {
        const std::int64_t side = event.values[i];
        if (side < (event.kind == "size" ? 16 : 0) || side > 32768) {
          return fmt::format("a '{}' event's size {} is out of range", event.kind, side);
        }
      }
      record_.events.push_back(std::move(event));
    } else if (kind == "load") {
      const auto frame = n == 3 ? Frame(w[1]) : std::nullopt;
      const auto scene = n == 3 ? Decode(w[2]) : std::nullopt;
      if (!frame || !scene || scene->empty()) return wrong_count("load FRAME SCENE");
      if (!record_.loads.empty() && *frame < record_.loads.back().frame) return std::string("the load goes back in frames");
      record_.loads.push_back({*frame, *scene});
    } else {
      return fmt::format("'{}' is no kind of line in a record", kind);
    }
    return std::nullopt;
  }

 private:
  // Frames count from 1, so 0 is refused along with anything above kMostFrames.
  static std::optional<std::int64_t> Frame(std::string_view word) {
    const auto frame = Whole<std::int64_t>(word);
    if (!frame || *frame < 1 || *frame > kMostFrames) return std::nullopt;
    return frame;
  }

  std::optional<std::string> Profile(const std::vector<std::string_view>& w) {
    if (w.size() != 4) return std::string("'profile' wants the form 'profile int|long|float|text KEY VALUE'");
    const auto key = Decode(w[2]);
    if (!key || key->empty()) return std::string("the profile key is not readable");
    // Compares the decoded keys, and an equal key is refused too, which rules out duplicates.
    if (!record_.profile.empty() && record_.profile.back().first >= *key) return std::string("the profile keys are not in order");
    platform::ProfileValue value;
    if (w[1] == "int") {
      // The type parsed decides which alternative of the variant is stored, so an int does not
      // come back as a long. 2147483648 is refused here but accepted as a long.
      const auto v = Whole<std::int32_t>(w[3]);
      if (!v) return std::string("the value is not a 32-bit whole number");
      value = *v;
    } else if (w[1] == "long") {
      const auto v = Whole<std::int64_t>(w[3]);
      if (!v) return std::string("the value is not a 64-bit whole number");
      value = *v;
    } else if (w[1] == "float") {
      const auto v = FromBits(w[3]);
      if (!v) return std::string("the value is not a float by its bits");
      value = *v;
    } else if (w[1] == "text") {
      auto v = Decode(w[3]);
      if (!v) return std::string("the value is not readable");
      value = std::move(*v);
    } else {
      return fmt::format("'{}' is no kind of profile value: int, long, float or text", w[1]);
    }
    record_.profile.emplace_back(*key, std::move(value));
    return std::nullopt;
  }

  RunRecord& record_;
};

}  // namespace

// Gives nothing for an unknown name, which is how Reader recognises one; the match is exact, case
// included.
std::optional<std::size_t> RecordedEventFields(std::string_view kind) {
  for (const EventKind& known : kEventKinds) {
    if (known.name == kind) return known.fields;
  }
  return std::nullopt;
}

// Writes the record as it stands, without sorting or checking it: profile keys, frame lengths,
// events and loads must already be in the order Reader demands, or the text will be refused when
// read back. Most settings still at their defaults get no line, and parsing leaves those at the
// same defaults.
std::string FormatRunRecord(const RunRecord& record) {
  std::string text = fmt::format("{} {}\n", kMagic, kRunRecordVersion);
  text += fmt::format("scene {}\n", Encode(record.scene));
  if (record.drive) text += fmt::format("drive {} {}\n", Encode(record.drive->first), Encode(record.drive->second));
  if (record.autopilot) text += "autopilot\n";
  if (record.ferry) text += "ferry\n";
  if (!record.camera.empty()) text += fmt::format("camera {}\n", Encode(record.camera));
  if (!record.traffic.empty()) text += fmt::format("traffic {}\n", Encode(record.traffic));
  if (!record.startTime.empty()) text += fmt::format("time {}\n", Encode(record.startTime));
  if (!record.menuScreen.empty()) text += fmt::format("menu-screen {}\n", Encode(record.menuScreen));
  if (record.dev) text += "dev\n";
  if (record.adsOffline || record.adsInstant) {
    text += fmt::format("ads{}{}\n", record.adsOffline ? " offline" : "", record.adsInstant ? " instant" : "");
  }
  text += fmt::format("size {} {}\n", record.width, record.height);
  if (record.safeInsets != std::array<int, 4>{}) {
    const auto& s = record.safeInsets;
    text += fmt::format("safe-insets {} {} {} {}\n", s[0], s[1], s[2], s[3]);
  }
  if (record.script) text += fmt::format("script {}\n", Encode(*record.script));
  for (const auto& [key, value] : record.profile) {
    // The alternatives are tried in turn and the last branch assumes text: a type added to
    // ProfileValue needs its own branch here, or std::get throws.
    if (const auto* i = std::get_if<std::int32_t>(&value)) text += fmt::format("profile int {} {}\n", Encode(key), *i);
    else if (const auto* l = std::get_if<std::int64_t>(&value)) text += fmt::format("profile long {} {}\n", Encode(key), *l);
    else if (const auto* f = std::get_if<float>(&value)) text += fmt::format("profile float {} {}\n", Encode(key), FloatBits(*f));
    else text += fmt::format("profile text {} {}\n", Encode(key), Encode(std::get<std::string>(value)));
  }
  for (const auto& [frame, seconds] : record.frameSeconds) text += fmt::format("dt {} {}\n", frame, FloatBits(seconds));
  for (const RecordedEvent& event : record.events) {
    // The kind goes out unencoded, so it must be one of the names in kEventKinds.
    text += fmt::format("event {} {}", event.frame, event.kind);
    for (const std::int64_t value : event.values) text += fmt::format(" {}", value);
    text += '\n';
  }
  for (const platform::LoadCompletion& load : record.loads) text += fmt::format("load {} {}\n", load.frame, Encode(load.scene));
  text += fmt::format("end {} {:016x}", record.frames, record.stateHash);
  // Added in a second step because the sum covers the text up to and including the state hash, but
  // not the space before itself. ParseRunRecord cuts at that same space.
  text += fmt::format(" {:016x}\n", Checksum(text));
  return text;
}

// Errors about a single line carry its number, those about the file as a whole carry 0. The
// checksum is compared only on reaching 'end', so a damaged line that no longer parses is reported
// by its own message first.
std::variant<RunRecord, RecordError> ParseRunRecord(std::string_view text) {
  const std::size_t first_end = text.find('\n');
  const std::string_view first = text.substr(0, first_end);
  if (first.substr(0, kMagic.size() + 1) != fmt::format("{} ", kMagic)) {
    return RecordError{0, "is not a bussim record (it does not start with 'bussim-record')"};
  }
  // The prefix test above has shown that the line is at least this long, so substr cannot throw.
  const std::optional<int> version = Whole<int>(first.substr(kMagic.size() + 1));
  if (!version) return RecordError{1, "the version is not a number"};
  if (*version != kRunRecordVersion) {
    return RecordError{0, fmt::format("is a record of version {}; this bussim reads version {}", *version, kRunRecordVersion)};
  }
  RunRecord record;
  Reader reader(record);
  // A version line without a newline leaves nothing to read; the loop is skipped and the record
  // counts as cut short.
  std::size_t start = first_end == std::string_view::npos ? text.size() : first_end + 1;
  int number = 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    ++number;
    if (end == std::string_view::npos) break;  // a last line without its end: cut short
    const std::string_view line = text.substr(start, end - start);
    const std::vector<std::string_view> words = Words(line);
    if (words[0] == "end") {
      const auto frames = words.size() == 4 ? Whole<std::int64_t>(words[1]) : std::nullopt;
      const auto hash = words.size() == 4 ? Whole<std::uint64_t>(words[2], 16) : std::nullopt;
      const auto sum = words.size() == 4 ? Whole<std::uint64_t>(words[3], 16) : std::nullopt;
      if (!frames || !hash || !sum || *frames < 0) return RecordError{number, "'end' wants FRAMES STATE_HASH CHECKSUM"};
      // Checked before anything runs: a replay runs as many frames as its record claims.
      if (*frames > kMostFrames) {
        return RecordError{number, fmt::format("the record claims {} frames; a record holds at most {}", *frames, kMostFrames)};
      }
      // Hashes up to the last space of this line, just what FormatRunRecord had hashed. In "end
      // 120 " plus 16 hash digits that space is at offset 24, so 24 bytes of the line are covered.
      // The four words checked above guarantee that there is a space to find.
      if (*sum != Checksum(text.substr(0, start + line.rfind(' ')))) return RecordError{0, "is damaged: its checksum does not match its contents"};
      if (end + 1 != text.size()) return RecordError{number + 1, "nothing may follow the 'end' line"};
      // Looking at the last entry of each list is enough, because Reader has kept them in
      // ascending order.
      const bool frames_fit = (record.frameSeconds.empty() || record.frameSeconds.back().first <= *frames) &&
                              (record.events.empty() || record.events.back().frame <= *frames) &&
                              (record.loads.empty() || record.loads.back().frame <= *frames);
      if (!frames_fit) return RecordError{number, "a line is for a frame after the last one"};
      // A run of no frames may do without any 'dt' line.
      if (*frames > 0 && record.frameSeconds.empty()) return RecordError{number, "the record says nothing of how long its frames were"};
      record.frames = *frames;
      record.stateHash = *hash;
      return record;
    }
    if (std::optional<std::string> wrong = reader.Line(words)) return RecordError{number, std::move(*wrong)};
    start = end + 1;
  }
  return RecordError{0, "is cut short: it has no 'end' line"};
}

std::variant<RunRecord, RecordError> LoadRunRecord(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code reports a missing file through `error` instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return RecordError{0, "cannot be read"};
  if (size > kLargestFile) return RecordError{0, "is too large for a record (over 256 MB)"};
  // Binary, since the checksum is over the exact bytes and a translation of line ends would break
  // it.
  std::ifstream in(file, std::ios::binary);
  if (!in) return RecordError{0, "cannot be read"};
  std::ostringstream text;
  // An empty file puts nothing into `text`, and ParseRunRecord then refuses the empty string as no
  // record.
  text << in.rdbuf();
  return ParseRunRecord(text.str());
}

// Replaces a file already there. Binary keeps the newlines as the single bytes that were hashed.
bool SaveRunRecord(const std::filesystem::path& file, const RunRecord& record) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << FormatRunRecord(record);
  // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
  // afterwards. A failed open or write leaves the stream failed as well, which lets one test cover
  // all three.
  out.close();
  if (!out) {
    platform::Log::Error("Could not write the run record to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace app
