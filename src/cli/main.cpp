// korvelan-cli: the batch front end of KORVELAN (see --help).
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "CliHelp.h"
#include "CliOptions.h"
#include "CliOutputs.h"
#include "CliRun.h"
#include "CliTradeoff.h"
#include "Version.h"

namespace {

// Only exact words match; "--HELP" or "-help" are not taken as requests for help.
bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

using Parser = std::string (*)(const std::vector<std::string>&, korvelan::cli::SolveArgs&, std::vector<std::string>&);
using Runner = int (*)(const korvelan::cli::SolveArgs&);

// Reads the arguments after the command and runs it.
int ParseAndRun(Parser parse, Runner run, const std::vector<std::string>& args) {
  korvelan::cli::SolveArgs parsed;
  std::vector<std::string> warnings;
  // The command word is dropped, so the parser sees only its own options.
  const std::string error = parse(std::vector<std::string>(args.begin() + 1, args.end()), parsed, warnings);
  // Parser warnings are printed before any error, so they still appear when parsing fails.
  for (const std::string& warning : warnings) std::cerr << "korvelan-cli: warning: " << warning << "\n";
  if (!error.empty()) {
    std::cerr << "korvelan-cli: " << error << "\n";
    return korvelan::cli::ExitBadInput;
  }
  return run(parsed);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvelan::cli;
  // Runs before anything is written to standard output or standard error.
  GuardStandardDescriptors();
  // argv[0], the program's own name, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "korvelan-cli: usage: korvelan-cli solve --demand FILE ... (see korvelan-cli --help)\n";
    return ExitBadInput;
  }
  const bool command = args[0] == "solve" || args[0] == "tradeoff";
  // Help wins over everything else: "solve --bad --help" prints help. Failing to write the help
  // gives ExitBadInput.
  if (AsksForHelp(args[0]) || args[0] == "help" || (command && std::any_of(args.begin() + 1, args.end(), AsksForHelp))) {
    return WriteStandardOutput(HelpText()) ? ExitCompleted : ExitBadInput;
  }
  // --version is recognised only as the first argument.
  if (args[0] == "--version") {
    return WriteStandardOutput("korvelan-cli " + std::string(KORVELAN_VERSION_TEXT) + "\n") ? ExitCompleted
                                                                                            : ExitBadInput;
  }
  if (args[0] == "tradeoff") return ParseAndRun(ParseTradeoffArgs, RunTradeoff, args);
  // Every other word that reaches this point is refused; "solve" is the only command left to run.
  if (args[0] != "solve") {
    std::cerr << "korvelan-cli: unknown command " << args[0] << " (see korvelan-cli --help)\n";
    return ExitBadInput;
  }
  return ParseAndRun(ParseSolveArgs, RunSolve, args);
}
