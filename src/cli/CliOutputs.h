#pragma once
#include <string>
#include <vector>

namespace korvelan::cli {

// How the commands check and write what they produce. Every output is checked
// before any file is read, and all of them are written at the end together:
// each file to a temporary file beside it, standard output and devices straight
// through, and only when all of that succeeded are the files renamed over their
// targets. So an output that cannot be written leaves every file as it was.

// One output of a command: the option naming it and where it goes, a path or
// "-" for standard output. byDefault: on standard output because the command
// writes it there when no file is named (the report of "solve").
struct CommandOutput {
  std::string option;
  std::string target;
  bool byDefault = false;
};

// A file the command reads, by the option naming it.
struct CommandInput {
  std::string option;
  std::string path;
};

// Refused, before anything is read or solved: two outputs on standard output
// ("-", a default, /dev/stdout or a name of the file standard output is open on),
// two outputs naming one file or pipe, an output naming an input (by any
// spelling or link), an output that cannot be written where it is to go (what
// is checked is the temporary file it will be written to), and standard output
// closed while an output goes there. An error (one line) or empty.
std::string CheckOutputs(const std::vector<CommandOutput>& outputs, const std::vector<CommandInput>& inputs);

// An output with its text.
struct OutputText {
  CommandOutput output;
  std::string text;
};

// Writes every output, all or none (see above); every write, standard output
// included, is checked. On a failure the cause is printed, and which outputs
// were written and which not; the result is false.
bool WriteOutputs(const std::vector<OutputText>& outputs);

// Writes text to standard output, checked; false (with the cause printed) on failure.
bool WriteStandardOutput(const std::string& text);

// At the start of the program: a standard descriptor that is closed gets a
// stand-in that takes no writing, so that no file opened later takes its
// number (and output meant for the terminal never lands in it), and a write to a
// closed standard output still fails; a file-size limit makes writes fail with
// their reason instead of ending the program.
void GuardStandardDescriptors();

}  // namespace korvelan::cli
