/*
 * Turns data-file bytes into lines and numbers for the readers. A file is first checked for size
 * and for a UTF-16 or UTF-32 encoding. It is then either read whole (ReadWholeFile, then
 * SplitLines) or streamed through LineReader, whose buffer slides its unread bytes forward and
 * doubles when one line fills it, so a line is never cut between blocks. TokenCursor splits a line
 * into space-separated tokens. The Parse and Problem functions convert a token with
 * std::from_chars, independent of locale, and share ConvertWhole's three-way result, so a message
 * can tell a missing, malformed or out-of-range value apart.
 */
#include "data/TextLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace korvelan {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// std::from_chars takes a leading '-' but not '+', so a single '+' is dropped first. "+-5" keeps
// its '+' and fails to convert, and a lone "+" is kept and fails too.
std::string_view WithoutSign(std::string_view token) {
  return (token.size() > 1 && token[0] == '+' && token[1] != '-') ? token.substr(1) : token;
}

// std::from_chars over the whole token; 1 converted, 0 not a number, -1 out of range.
template <typename T, typename... Format>
int ConvertWhole(std::string_view token, T& value, Format... format) {
  token = WithoutSign(token);
  if (token.empty()) return 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value, format...);
  // Out of range is reported only when the whole token matched a number. For example, "1e999"
  // gives -1, while "1e999x" stops short of the end and gives 0.
  if (ec == std::errc::result_out_of_range && ptr == end) return -1;
  if (ec != std::errc() || ptr != end) return 0;
  return 1;
}

// Uses the general format, so both fixed ("12.5") and exponent ("1.25e1") forms are read.
template <typename T>
int ConvertReal(std::string_view token, T& value) {
  // The library's real conversion may look past the end of an unterminated
  // range (seen with "INF"), so it always gets a terminated copy.
  const std::string terminated(token);
  const int state = ConvertWhole(std::string_view(terminated), value, std::chars_format::general);
  if (state == 1 && !std::isfinite(value)) return 0;  // "inf" and "nan" are not data
  return state;
}

// The first bytes of a file, enough to tell its encoding.
std::string FileStart(const std::string& path) {
  // Reads at most 256 bytes; gcount gives how many arrived, so a short file yields a shorter
  // string and a file that failed to open yields an empty one.
  constexpr std::streamsize Enough = 256;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(Enough, '\0');
  in.read(bytes.data(), Enough);
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// True when the start reads as plain text written `width` bytes a character: in
// each of its first characters only the byte at `textAt` is not zero.
bool WideText(std::string_view start, size_t width, size_t textAt) {
  // At most 64 characters are checked and at least two are needed, so a one-character file is
  // never taken as wide. For example, bytes 'a',0,'b',0 with width 2 and textAt 0 match UTF-16LE.
  const size_t characters = std::min<size_t>(start.size() / width, 64);
  if (characters < 2) return false;
  for (size_t c = 0; c < characters; ++c)
    for (size_t b = 0; b < width; ++b)
      if ((start[c * width + b] == '\0') != (b != textAt)) return false;
  return true;
}

// An empty token means the field is absent from the line. Otherwise state -1 reports the range,
// and any other failure uses the caller's wording.
std::string Problem(int state, std::string_view token, const char* notConverted) {
  if (token.empty()) return "is missing";
  return QuotedToken(token) + (state < 0 ? " is out of range" : notConverted);
}

}  // namespace

// An empty line counts as blank.
bool IsBlankLine(std::string_view line) {
  for (const char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

namespace {

// The bytes that tell a file's encoding (ForeignEncoding looks at no more).
constexpr size_t EncodingBytes = 256;

// The first CR or LF from `from`, or `end`.
const char* LineEnd(const char* from, const char* end) {
  while (from != end && *from != '\n' && *from != '\r') ++from;
  return from;
}

// A missing path, a folder or a failed size query all count as not fitting, so the file is refused
// before it is opened.
bool FileFits(const std::string& path, std::uintmax_t maxBytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size <= maxBytes;
}

}  // namespace

// A text in memory leaves file_ null and atEnd_ true, so Fill never reads, and Next hands out
// views into the caller's text, which must outlive the reader.
LineReader::LineReader(std::string_view text) : begin_(text.data()), end_(text.data() + text.size()) {
  SkipByteOrderMark();
}

// atEnd_ starts false here, so Fill reads from the file.
LineReader::LineReader(const std::string& path, std::uintmax_t maxBytes, size_t blockBytes) : atEnd_(false) {
  if (FileFits(path, maxBytes)) file_ = std::fopen(path.c_str(), "rb");
  ok_ = file_ != nullptr;
  buffer_.resize(std::max<size_t>(blockBytes, 1));  // a longer line grows it
  begin_ = end_ = buffer_.data();
  if (!ok_) return;
  // Fills until EncodingBytes are buffered or the file ends. With a small blockBytes the buffer
  // doubles on each Fill until it holds them.
  while (static_cast<size_t>(end_ - begin_) < EncodingBytes && Fill()) {
  }
  // A refused encoding makes ok_ false, so Next yields no line.
  if (!ForeignEncoding(std::string_view(begin_, static_cast<size_t>(end_ - begin_))).empty()) ok_ = false;
  // The mark is skipped only after the encoding check, once the first bytes are in.
  SkipByteOrderMark();
}

LineReader::~LineReader() {
  if (file_) std::fclose(file_);
}

// Only the very start is checked; each constructor calls this once.
void LineReader::SkipByteOrderMark() {
  const std::string_view start(begin_, static_cast<size_t>(end_ - begin_));
  if (start.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) begin_ += Utf8ByteOrderMark.size();
}

bool LineReader::Fill() {
  // Once exhausted or failed, Fill stays false on every later call.
  if (atEnd_ || !ok_) {
    atEnd_ = true;
    return false;
  }
  // The unread bytes move to the front; a buffer full of one line doubles.
  const size_t kept = static_cast<size_t>(end_ - begin_);
  std::memmove(buffer_.data(), begin_, kept);
  if (kept == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const size_t read = std::fread(buffer_.data() + kept, 1, buffer_.size() - kept, file_);
  // A zero read ends the file; ferror tells a true end from a read error, which Next then reports
  // through Ok().
  if (read == 0) {
    atEnd_ = true;
    ok_ = !std::ferror(file_);
  }
  begin_ = buffer_.data();
  end_ = begin_ + kept + read;
  return read > 0;
}

// A CR that ends a block leaves skipLineFeed_ set, so an LF opening the next block is swallowed
// instead of making an empty line.
bool LineReader::Next(std::string_view& line) {
  if (!ok_) return false;
  for (;;) {
    // A text ending in a line break gives no empty last line: the break is consumed with the line
    // before it, so here the buffer is empty and Fill fails.
    if (begin_ == end_ && !Fill()) return false;
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (*begin_ == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* cut = LineEnd(begin_, end_);
    if (cut == end_ && !atEnd_) {  // the line may go on in the next block
      Fill();
      continue;
    }
    line = std::string_view(begin_, static_cast<size_t>(cut - begin_));
    // Moves past the terminator, or stays at end_ for a last line without one.
    begin_ = cut == end_ ? cut : cut + 1;
    skipLineFeed_ = cut != end_ && *cut == '\r';
    // Returns ok_, so a read error during the Fill that completed this line is reported rather
    // than passed off as a clean line.
    return ok_;
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  if (text.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
    text.remove_prefix(Utf8ByteOrderMark.size());
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Stops when start reaches the size, so a final line break adds no empty line.
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // CRLF counts as one ending: "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a", "" and "b".
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  while (!lines.empty() && IsBlankLine(lines.back())) lines.pop_back();
  return lines;
}

std::string ForeignEncoding(std::string_view bytes) {
  // The longer marks first: UTF-32LE's mark begins with UTF-16LE's.
  const std::pair<std::string_view, const char*> marks[] = {
      {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
      {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
      {"\xFF\xFE", "UTF-16LE"},
      {"\xFE\xFF", "UTF-16BE"},
  };
  for (const auto& [mark, name] : marks)
    if (bytes.substr(0, mark.size()) == mark) return name;
  // Without a mark, a character outside one byte, or a zero byte in ASCII text, within the first
  // 64 characters stops a match, and the text is then taken as readable.
  if (WideText(bytes, 4, 0)) return "UTF-32LE";
  if (WideText(bytes, 4, 3)) return "UTF-32BE";
  if (WideText(bytes, 2, 0)) return "UTF-16LE";
  if (WideText(bytes, 2, 1)) return "UTF-16BE";
  return {};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (!FileFits(path, MaxDataFileBytes)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Sized from the file length; the resize after reading trims the string to the bytes actually
  // read.
  std::string contents(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // The whole contents go to ForeignEncoding, but its wide-text test looks at no more than the
  // first 64 characters.
  if (in.bad() || !ForeignEncoding(contents).empty()) return std::nullopt;
  return contents;
}

std::optional<long long> CountFileLines(const std::string& path, std::uintmax_t maxBytes) {
  LineReader reader(path, maxBytes);
  long long lines = 0, blankRun = 0;
  std::string_view line;
  while (reader.Next(line)) {
    ++lines;
    // Trailing blank lines are counted in blankRun and subtracted, so the count matches
    // SplitLines. For example, lines "1", "", "2", " ", "" count 5 with a final run of 2, giving
    // 3.
    blankRun = IsBlankLine(line) ? blankRun + 1 : 0;
  }
  if (!reader.Ok()) return std::nullopt;
  return lines - blankRun;
}

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string LineMessage(const std::string& fileName, int lineNumber, const std::string& what) {
  return "File [" + fileName + "], line " + std::to_string(lineNumber) + ": " + what;
}

// The causes are tried in order (folder, size, encoding), and the general message is used when
// none applies.
std::string UnreadableFileMessage(const std::string& fileName, std::uintmax_t maxBytes) {
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error)) return "File [" + fileName + "] is a folder";
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (!error && size > maxBytes) return "File [" + fileName + "] is too large to be a data file";
  const std::string encoding = EncodingMessage(fileName);
  if (!encoding.empty()) return encoding;
  return "Cannot read file [" + fileName + "]";
}

// A path that is not a regular file has no encoding message.
std::string EncodingMessage(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return {};
  const std::string encoding = ForeignEncoding(FileStart(fileName));
  if (encoding.empty()) return {};
  return "File [" + fileName + "] is " + encoding + " text; only ASCII or UTF-8 text can be read";
}

void TokenCursor::SkipBlanks() {
  while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
}

// Returns an empty view once only blanks remain, which Problem reports as missing.
std::string_view TokenCursor::Next() {
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
  return line_.substr(start, pos_ - start);
}

// Skipping blanks moves pos_, so a later Rest starts at the next non-blank.
bool TokenCursor::AtEnd() {
  SkipBlanks();
  return pos_ >= line_.size();
}

std::optional<double> ParseReal(std::string_view token) {
  double value = 0;
  if (ConvertReal(token, value) != 1) return std::nullopt;
  return value;
}

std::optional<long double> ParseExtended(std::string_view token) {
  // Extended fields hold the same range as the real ones, so that sums and
  // products of data stay finite in the solvers.
  long double value = 0;
  // For example, "1e400" fits a long double that is wider than double, but it is refused here.
  if (ConvertReal(token, value) != 1 || std::fabs(value) > std::numeric_limits<double>::max())
    return std::nullopt;
  return value;
}

// Outside -2147483648..2147483647 the token is out of range; "3.0" is not a whole number at all.
std::optional<int32_t> ParseWhole32(std::string_view token) {
  int32_t value = 0;
  if (ConvertWhole(token, value) != 1) return std::nullopt;
  return value;
}

std::string RealProblem(std::string_view token) {
  double value = 0;
  return Problem(ConvertReal(token, value), token, " is not a number");
}

std::string WholeProblem(std::string_view token) {
  int32_t value = 0;
  return Problem(ConvertWhole(token, value), token, " is not a whole number");
}

std::string QuotedToken(std::string_view token) {
  constexpr size_t Shown = 20;
  std::string text = "\"";
  for (size_t k = 0; k < token.size() && k < Shown; ++k) {
    const unsigned char c = static_cast<unsigned char>(token[k]);
    // Each byte of a multi-byte UTF-8 character becomes its own '?', so one such character shows
    // as two or more.
    text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (token.size() > Shown) text += "...";
  return text + "\"";
}

}  // namespace korvelan
