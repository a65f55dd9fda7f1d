/*
 * Checks a command's outputs against one another, against its inputs and against the places they
 * go, then writes them all together, all or none. CheckOutputs resolves each output to a
 * Destination once and runs its checks in a fixed order: pairs of outputs, outputs against inputs,
 * file writability, then standard output; the first problem found is returned. WriteOutputs writes
 * replaced files to staged copies first, then writes standard output and unstaged targets straight
 * through, and commits the staged files last, stopping at the first failure.
 * GuardStandardDescriptors records a closed standard output, and StandardOutputProblem reports it
 * later.
 */
#include "CliOutputs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "CliSetup.h"
#include "data/AtomicFile.h"

namespace korvelan::cli {
namespace {

// Set by GuardStandardDescriptors when descriptor 1 was closed. After that, descriptor 1 is a
// read-only /dev/null, so fcntl alone would not report it as closed.
bool standardOutputWasClosed = false;

// A byDefault output goes to standard output whatever its target says; "-" names standard output
// explicitly.
bool NamesStandardOutput(const CommandOutput& o) { return o.byDefault || o.target == "-"; }

// The output as messages name it.
std::string Label(const CommandOutput& o) {
  if (o.byDefault) return o.option + " (standard output by default)";
  return o.option + " " + o.target;
}

// Where an output lands.
struct Destination {
  bool standardOutput = false;
  bool shared = false;  // a device named directly (/dev/null, a terminal): outputs may share it
  std::optional<FileIdentity> identity;
};

// A path that DescribeWriteTarget calls a character device is shared and never counts as standard
// output. Any other path counts as standard output when its identity equals descriptor 1's. A
// standard-output Destination also carries descriptor 1's identity so that InputProblem can
// compare it with the inputs.
Destination DestinationOf(const CommandOutput& o) {
  const std::optional<FileIdentity> out = IdentityOfDescriptor(STDOUT_FILENO);
  if (NamesStandardOutput(o)) return {true, false, out};
  const WriteTargetFacts facts = DescribeWriteTarget(o.target);
  Destination d;
  d.shared = facts.characterDevice;
  d.identity = facts.identity;
  d.standardOutput = !d.shared && d.identity && d.identity == out;
  return d;
}

// F_GETFL returns -1 on a closed descriptor. O_ACCMODE isolates the access mode, so O_WRONLY and
// O_RDWR both pass.
std::string StandardOutputProblem() {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (standardOutputWasClosed || flags == -1) return "standard output is closed";
  if ((flags & O_ACCMODE) == O_RDONLY) return "standard output is not open for writing";
  return {};
}

std::string PairProblem(const CommandOutput& a, const Destination& da, const CommandOutput& b,
                        const Destination& db) {
  // The hint names the defaulted output, because giving that option a FILE moves it off standard
  // output.
  if (da.standardOutput && db.standardOutput) {
    const CommandOutput* byDefault = a.byDefault ? &a : b.byDefault ? &b : nullptr;
    return Label(a) + " and " + Label(b) + " would both write to standard output" +
           (byDefault ? "; give " + byDefault->option + " FILE" : "");
  }
  // sameFile compares two file paths through SameReplacedFile. sameStream compares identities but
  // skips shared devices, so two outputs to /dev/null are accepted.
  const bool sameFile =
      !NamesStandardOutput(a) && !NamesStandardOutput(b) && SameReplacedFile(a.target, b.target);
  const bool sameStream = !da.shared && !db.shared && da.identity && da.identity == db.identity;
  if (sameFile || sameStream) return Label(a) + " and " + Label(b) + " name the same file";
  return {};
}

std::string InputProblem(const CommandOutput& o, const Destination& d, const CommandInput& input) {
  // Nothing is refused when the output is a shared device, has no known identity, or differs from
  // the input. Standard output gets its own wording because the user typed no path for it.
  if (d.shared || !d.identity || d.identity != IdentityOfFile(input.path)) return {};
  if (NamesStandardOutput(o))
    return Label(o) + ": standard output is the file of " + input.option + " " + input.path +
           ", which is read";
  return Label(o) + " and " + input.option + " " + input.path +
         " name the same file; an output cannot replace an input";
}

// SIGPIPE ignored while outputs are written: a reader that went away is a write
// failure like any other, reported, with the temporary files removed.
class BrokenPipesReported {
 public:
  // The old disposition is saved in previous_ and the destructor restores it, so SIGPIPE is
  // ignored for exactly this object's lifetime. While it is ignored, a write to a pipe with no
  // reader returns an error instead of ending the process.
  BrokenPipesReported() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipesReported() { sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipesReported(const BrokenPipesReported&) = delete;
  BrokenPipesReported& operator=(const BrokenPipesReported&) = delete;

 private:
  struct sigaction previous_ {};
};

// Builds comma-separated lists of completed and uncompleted outputs, in the order they were given.
std::string Summary(const std::vector<OutputText>& outputs, const std::vector<bool>& written) {
  std::string done, notDone;
  for (size_t k = 0; k < outputs.size(); ++k) {
    std::string& list = written[k] ? done : notDone;
    list += (list.empty() ? "" : ", ") + Label(outputs[k].output);
  }
  if (done.empty()) return "no output was completed; files already there are unchanged";
  return "written: " + done + "; not written: " + notDone;
}

std::string WriteStream(const OutputText& o) {
  if (NamesStandardOutput(o.output)) return WriteToDescriptor(STDOUT_FILENO, o.text);
  return WriteFileReason(o.output.target, o.text);
}

}  // namespace

// Each unordered pair of outputs is checked once (a < b), and the first problem found in any stage
// is returned.
std::string CheckOutputs(const std::vector<CommandOutput>& outputs, const std::vector<CommandInput>& inputs) {
  std::vector<Destination> where;
  for (const CommandOutput& o : outputs) where.push_back(DestinationOf(o));
  for (size_t a = 0; a < outputs.size(); ++a)
    for (size_t b = a + 1; b < outputs.size(); ++b) {
      const std::string problem = PairProblem(outputs[a], where[a], outputs[b], where[b]);
      if (!problem.empty()) return problem;
    }
  for (size_t k = 0; k < outputs.size(); ++k)
    for (const CommandInput& input : inputs) {
      const std::string problem = InputProblem(outputs[k], where[k], input);
      if (!problem.empty()) return problem;
    }
  for (const CommandOutput& o : outputs) {
    const std::string problem = NamesStandardOutput(o) ? std::string() : WriteTargetProblem(o.target);
    if (!problem.empty()) return o.option + " " + o.target + ": " + problem;
  }
  for (size_t k = 0; k < outputs.size(); ++k) {
    // This uses the resolved Destination, so an output that reaches standard output through a path
    // is checked for a closed standard output too.
    const std::string problem = where[k].standardOutput ? StandardOutputProblem() : std::string();
    if (!problem.empty()) return Label(outputs[k]) + ": " + problem;
  }
  return {};
}

bool WriteOutputs(const std::vector<OutputText>& outputs) {
  const BrokenPipesReported reported;
  std::vector<std::unique_ptr<StagedFile>> staged(outputs.size());
  std::vector<bool> written(outputs.size(), false);
  std::string failure;
  const auto fail = [&](size_t k, const std::string& reason) {
    failure = Label(outputs[k].output) + " could not be written: " + reason;
  };
  // Files first, each complete beside its target; then what cannot be staged.
  for (size_t k = 0; k < outputs.size() && failure.empty(); ++k) {
    const CommandOutput& o = outputs[k].output;
    // Only targets that DescribeWriteTarget marks as replaced are staged; standard output, devices
    // and the rest wait for the second pass.
    if (NamesStandardOutput(o) || !DescribeWriteTarget(o.target).replaced) continue;
    staged[k] = std::make_unique<StagedFile>(o.target);
    const std::string reason = staged[k]->Write(outputs[k].text);
    if (!reason.empty()) fail(k, reason);
  }
  // Second pass: outputs with no staged copy are written directly. A failure here leaves every
  // staged file uncommitted.
  for (size_t k = 0; k < outputs.size() && failure.empty(); ++k) {
    if (staged[k]) continue;
    const std::string reason = WriteStream(outputs[k]);
    if (!reason.empty()) fail(k, reason);
    written[k] = reason.empty();
  }
  // Commits run only after every direct write has succeeded. A commit failure stops later commits,
  // and Summary lists the commits that already happened as written.
  for (size_t k = 0; k < outputs.size() && failure.empty(); ++k) {
    if (!staged[k]) continue;
    const std::string reason = staged[k]->Commit();
    if (!reason.empty()) fail(k, reason);
    written[k] = reason.empty();
  }
  if (failure.empty()) return true;
  // Two lines are printed: the cause, then which outputs were and were not written.
  Complain(failure);
  Complain(Summary(outputs, written));
  return false;
}

bool WriteStandardOutput(const std::string& text) {
  const std::string reason = WriteToDescriptor(STDOUT_FILENO, text);
  if (!reason.empty()) Complain("standard output could not be written: " + reason);
  return reason.empty();
}

// Checks descriptors 0, 1 and 2 in ascending order; fcntl(F_GETFD) returns -1 only for a closed
// one.
void GuardStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free number is fd, since the ones below are open by now.
    const int standIn = ::open("/dev/null", O_RDONLY);
    // If open already returned fd itself, it is in place. Otherwise it is duplicated onto fd and
    // the extra descriptor is closed.
    if (standIn >= 0 && standIn != fd) {
      ::dup2(standIn, fd);
      ::close(standIn);
    }
    if (fd == STDOUT_FILENO) standardOutputWasClosed = true;
  }
  // With SIGXFSZ ignored, a write past the file-size limit fails with an error code that can be
  // reported.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace korvelan::cli
