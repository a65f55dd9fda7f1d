#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelan {

// The lines of a text file as the readers see them: LF, CRLF and a lone CR each
// end a line, so a "\r" never stays part of a line; a UTF-8 byte-order mark at the
// start is dropped, and blank lines at the end of the file are not lines.
std::vector<std::string_view> SplitLines(std::string_view text);

// No node, border or solution file comes near this size (10,000 named nodes take
// about 1 MB); anything larger is refused before it is read into memory.
inline constexpr std::uintmax_t MaxDataFileBytes = 64u << 20;
// A distance file of the largest data set holds 10,000 x 10,000 lines; this allows
// 24 bytes a line. Distance files are read in blocks, never whole.
inline constexpr std::uintmax_t MaxDistanceFileBytes = std::uintmax_t{24} * 10000 * 10000;

// The lines of a text as SplitLines splits them, one at a time, from a text in
// memory or from a file read in large blocks (the file is never held whole). The
// blank lines at the end are lines here: a reader that counts sets them aside.
class LineReader {
 public:
  explicit LineReader(std::string_view text);
  // Opens the file, read blockBytes at a time; Ok() is false when it is not a
  // readable regular file of at most maxBytes, or is written in a ForeignEncoding.
  LineReader(const std::string& path, std::uintmax_t maxBytes, size_t blockBytes = DefaultBlockBytes);
  static constexpr size_t DefaultBlockBytes = size_t{8} << 20;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool Ok() const { return ok_; }
  // The next line (valid until the next call); false at the end of the text, or
  // when reading the file failed (Ok() is then false).
  bool Next(std::string_view& line);

 private:
  bool Fill();  // more of the file into the buffer; false at its end
  void SkipByteOrderMark();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  const char* begin_ = nullptr;  // unread part of the text or buffer
  const char* end_ = nullptr;
  bool atEnd_ = true;  // nothing more to read beyond end_
  bool ok_ = true;
  bool skipLineFeed_ = false;  // the last line ended with CR: a LF next belongs to it
};

// True when the line holds nothing but blanks and tabs.
bool IsBlankLine(std::string_view line);

// The encoding of a text the readers cannot take, by its byte-order mark or, without
// one, by the zero bytes every character of plain text has in UTF-16 ("UTF-16LE",
// "UTF-16BE", "UTF-32LE", "UTF-32BE"); empty for anything else (ASCII, UTF-8 with or
// without its mark, Latin-1).
std::string ForeignEncoding(std::string_view bytes);

// The whole file as bytes; std::nullopt when it is not a readable regular file
// of at most MaxDataFileBytes, or is written in a ForeignEncoding.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Number of lines of a file by SplitLines; std::nullopt when it cannot be read
// (or is larger than maxBytes).
std::optional<long long> CountFileLines(const std::string& path, std::uintmax_t maxBytes = MaxDataFileBytes);

// The file name without its folders (everything up to the last "/" or "\" removed).
std::string BaseName(const std::string& path);

// "File [name], line k: what" - the form of every reader message.
std::string LineMessage(const std::string& fileName, int lineNumber, const std::string& what);
// Why ReadWholeFile refused a file: "File [name] is a folder", "File [name] is
// too large to be a data file" (above maxBytes), EncodingMessage or "Cannot read file [name]".
std::string UnreadableFileMessage(const std::string& fileName, std::uintmax_t maxBytes = MaxDataFileBytes);
// "File [name] is UTF-16LE text; only ASCII or UTF-8 text can be read" for a file in a
// ForeignEncoding; empty for any other file.
std::string EncodingMessage(const std::string& fileName);

// Blank-separated tokens. Blanks are the space character only, as the data
// files define them; other bytes (tabs included) belong to the tokens.
class TokenCursor {
 public:
  explicit TokenCursor(std::string_view line) : line_(line) {}
  // The next token, or an empty view at the end of the line.
  std::string_view Next();
  // Everything after the current position (blanks included).
  std::string_view Rest() const { return line_.substr(pos_); }
  bool AtEnd();

 private:
  void SkipBlanks();
  std::string_view line_;
  size_t pos_ = 0;
};

// Whole-token number conversions, independent of the user's locale. They
// accept an optional sign and reject anything else around the number.
std::optional<double> ParseReal(std::string_view token);  // finite decimal number
std::optional<long double> ParseExtended(std::string_view token);
std::optional<int32_t> ParseWhole32(std::string_view token);  // within signed 32 bits

// Why a token did not convert, for messages: "is missing", "is not a number",
// "is out of range".
std::string RealProblem(std::string_view token);
std::string WholeProblem(std::string_view token);

// The token as it appears in a message: quoted, cut to 20 characters, bytes
// outside printable ASCII shown as "?".
std::string QuotedToken(std::string_view token);

}  // namespace korvelan
