// korvante-cli convert: the window's conversion over one file or a whole code base.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <string_view>
#include <thread>

#include "analysis/source_loading.h"
#include "cli/commands.h"
#include "cli/convert_file.h"
#include "cli/file_reporter.h"
#include "cli/input_files.h"
#include "cli/output_paths.h"
#include "cli/path_list.h"
#include "cli/unified_diff.h"
#include "model/conversion.h"
#include "model/string_list.h"
#include "model/text.h"
#include "platform/files.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"
#include "settings/read_settings.h"
#include "settings/settings_file.h"

namespace korvante::cli {

namespace {

using Status = FileOutcome::Status;

// Everything written to stderr: whole lines, one at a time, and a progress line on a
// terminal that each message first clears. Each goes out in one write: stderr has no
// buffer, and every piece would be a write of its own while the other jobs wait.
class Reporter {
 public:
  explicit Reporter(bool showProgress) : showProgress_(showProgress) {}

  void Line(const std::string& line) {
    std::lock_guard lock(mutex_);
    // A line may be long (a name for each of many edits): copied only behind the clearing.
    if (progressShown_)
      Show(ClearProgress() + line);
    else
      Show(line);
  }
  // Counted under the lock, so that the count shown only ever goes up.
  void Progress(int total, const std::string& name) {
    if (!showProgress_) return;
    std::lock_guard lock(mutex_);
    Show("\r\033[K[" + std::to_string(++done_) + "/" + std::to_string(total) + "] " + name);
    progressShown_ = true;
  }
  void EndProgress() {
    std::lock_guard lock(mutex_);
    Show(ClearProgress());
  }

 private:
  // What clears the progress line, "" when none is shown.
  std::string ClearProgress() {
    const bool shown = progressShown_;
    progressShown_ = false;
    return shown ? "\r\033[K" : "";
  }
  static void Show(const std::string& text) {
    if (!text.empty()) std::cerr.write(text.data(), static_cast<std::streamsize>(text.size())) << std::flush;
  }
  bool showProgress_;
  bool progressShown_ = false;
  int done_ = 0;
  std::mutex mutex_;
};

// A progress line is drawn over and over in place: only on a terminal that can clear a
// line, which a dumb one (an editor's shell buffer) or one of no known type cannot.
bool ShowsProgress(std::size_t files, bool quiet) {
  const char* term = std::getenv("TERM");
  return files > 1 && !quiet && StandardErrorIsTerminal() && term && *term && std::string_view(term) != "dumb";
}

// Fills in the template file and the threshold from KORVANTE.INI in the working
// directory where the options leave them open. A settings file or a default template
// file that cannot be used is reported, and the run goes on without it: false then.
bool ApplySettingsFile(ConvertOptions& options) {
  try {
    std::optional<std::vector<std::string>> lines = ReadSettingsFileLines();
    if (!lines) return true;
    Settings settings = ReadSettings(*lines, kDefaultThreshold);
    if (!options.threshold) options.threshold = settings.lineLengthThreshold;
    if (!options.templateFile && !settings.defaultTemplateFile.empty())
      options.templateFile = FindDefaultTemplateFile(settings.defaultTemplateFile);
  } catch (const FileError& error) {
    std::cerr << error.what() << '\n';
    return false;
  }
  return true;
}

class Run {
 public:
  // intoDirectory: -o names an existing directory, decided once for the whole run; the
  // templates and the threshold were read and checked before.
  Run(ConvertOptions options, std::vector<InputFile> inputs, bool intoDirectory, TemplateSource templates)
      : options_(std::move(options)),
        intoDirectory_(intoDirectory),
        inputs_(std::move(inputs)),
        reporter_(ShowsProgress(inputs_.size(), options_.quiet)),
        templates_(std::move(templates)),
        outcomes_(inputs_.size()),
        diffs_(inputs_.size()),
        finished_(inputs_.size(), false),
        deferred_(inputs_.size()) {
    for (const auto& input : inputs_) files_.push_back(input.path);
  }

  int Execute() {
    NoteStopSignals();
    threshold_ = options_.threshold.value_or(kDefaultThreshold);
    if (!PlanTargets()) return 2;
    RunInParallel();
    reporter_.EndProgress();
    MakeResultsDurable();
    const int status = Finish();
    if (int signal = StopSignal()) return 128 + signal;
    return status;
  }

 private:
  bool SingleToStream() const { return files_.size() == 1 && !options_.inPlace && !IntoDirectory(); }
  bool IntoDirectory() const { return intoDirectory_; }
  bool WritesNothing() const { return options_.check || options_.diff; }

  // Where each result goes ("" for stdout or for none); false, with the reason told, when
  // a result would be written over a source without -i, or two files to one path, so
  // that nothing is written.
  bool PlanTargets() {
    if (WritesNothing())
      targets_.assign(files_.size(), "");
    else if (options_.inPlace)
      targets_ = files_;
    else if (IntoDirectory())
      targets_ = PathsInDirectory(inputs_, options_.output);
    else
      targets_.assign(files_.size(), options_.output);  // one file: "" is stdout
    if (!options_.inPlace) {
      std::string overSource = TargetThatIsASource(inputs_, targets_);
      if (!overSource.empty()) {
        reporter_.Line("korvante-cli convert: " + overSource + " (see korvante-cli convert --help)\n");
        return false;
      }
    }
    std::string shared = SharedTarget(inputs_, targets_);
    if (!shared.empty()) reporter_.Line(shared + "; nothing was written\n");
    return shared.empty();
  }

  // A file written in a batch, on its way into place.
  struct Begun {
    std::size_t file;
    BegunWrite write;
  };

  void RunInParallel() {
    int jobs = options_.jobs > 0 ? options_.jobs : static_cast<int>(std::thread::hardware_concurrency());
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(files_.size())));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      std::optional<Begun> begun;  // the last file this worker wrote, not in place yet
      for (std::size_t i; StopSignal() == 0 && (i = next++) < files_.size();) {
        ConvertOne(i, begun);
        reporter_.Progress(static_cast<int>(files_.size()), files_[i]);
      }
      Place(begun);
    };
    std::vector<std::jthread> workers;
    try {
      for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
    } catch (const std::system_error&) {
      // The system would start no more threads: the ones running share the work.
    }
    work();
  }

  // Converts and writes one file, and puts the file written before it in place. Whatever
  // goes wrong with one file is reported as "FILE: reason" and the run goes on. A file is
  // finished once it is written and in place, or failed; a stop signal leaves it
  // unfinished.
  void ConvertOne(std::size_t i, std::optional<Begun>& begun) {
    const std::string& path = files_[i];
    FileReporter reporter(path, [this](const std::string& line) { reporter_.Line(line); });
    bool finished = true;
    try {
      FileOutcome outcome = ConvertFile(inputs_[i], options_, templates_, threshold_, reporter);
      // Its data had this file's conversion to reach the disk.
      Place(begun);
      if (WouldLoseText(outcome)) {
        reporter.Report(LostTextMessage(outcome.unnumberedTextLines));
        outcome.status = Status::Skipped;
      } else if (outcome.status == Status::Converted || outcome.status == Status::Unchanged) {
        ReportWhatIsLeftAlone(outcome, reporter);
        finished = Write(i, outcome, begun);
      }
      // Written or diffed by now: neither text is kept for the whole run.
      std::string().swap(outcome.original);
      std::string().swap(outcome.text);
      outcomes_[i] = std::move(outcome);
    } catch (const std::bad_alloc&) {
      reporter.Report("not enough memory to convert it");
    } catch (const std::exception& error) {
      reporter.Report(error.what());
    }
    finished_[i] = finished;
  }

  // The lines without a line number are no part of the source, but replacing a file
  // must not destroy those that hold text; --check and --diff tell what -i would do.
  bool WouldLoseText(const FileOutcome& outcome) const {
    return (options_.inPlace || WritesNothing()) && outcome.status == Status::Converted &&
           outcome.unnumberedTextLines > 0;
  }
  static std::string LostTextMessage(int lines) {
    return std::to_string(lines) + (lines == 1 ? " line without a line number holds" : " lines without a line number hold") +
           " text and would be lost; not converted in place (write the result elsewhere with -o)";
  }

  // In place, in --check and in --diff only a file with something to convert counts; the
  // text written elsewhere is the saved text whatever it leaves out.
  void ReportWhatIsLeftAlone(const FileOutcome& outcome, FileReporter& reporter) const {
    const bool leftAsItIs = (options_.inPlace || WritesNothing()) && outcome.status == Status::Unchanged;
    if (leftAsItIs) {
      if (!options_.quiet) reporter.Report("nothing to convert; left as it is");
    } else if (outcome.unnumberedLines > 0) {
      reporter.Report(UnnumberedLinesText(outcome.unnumberedLines));
    }
  }

  // Whether the file is finished: written (or, with a batch, begun, and finished once
  // placed), diffed, or failed; false when a stop signal abandoned the write.
  bool Write(std::size_t i, FileOutcome& outcome, std::optional<Begun>& begun) {
    if (WritesNothing()) {
      if (options_.diff && outcome.status == Status::Converted)
        diffs_[i] = UnifiedDiff(files_[i], outcome.original, outcome.text);
      return true;
    }
    const std::string& target = targets_[i];
    if (SingleToStream() && target.empty()) {
      std::cout << outcome.text << std::flush;
      if (options_.verbose) reporter_.Line(files_[i] + ": written to standard output\n");
      return true;
    }
    if (options_.inPlace && outcome.status == Status::Unchanged) return true;
    return Reported(i, outcome.status, [&] {
      if (IntoDirectory()) CreateParentFolders(target);
      // Results into a folder and files replaced in place are made durable all together at
      // the end of the run.
      if (!DefersFlushes()) {
        WriteFileAtomic(target, outcome.text);
        Written(i);
        return true;
      }
      begun = Begun{i, BeginWrite(target, outcome.text, batch_, options_.inPlace ? &outcome.asRead : nullptr)};
      return false;
    });
  }

  // Puts the file begun in place, if any, and finishes it.
  void Place(std::optional<Begun>& begun) {
    if (!begun) return;
    const std::size_t i = begun->file;
    finished_[i] = Reported(i, outcomes_[i].status, [&] {
      deferred_[i] = begun->write.Place();
      Written(i);
      return true;
    });
    begun.reset();
  }

  void Written(std::size_t i) {
    if (options_.verbose)
      reporter_.Line(files_[i] + (options_.inPlace ? ": converted in place\n" : ": written to " + targets_[i] + "\n"));
  }

  // What write() returns, or true once a failure of the write is reported and counted;
  // false when a stop signal abandoned it.
  template <class WriteIt>
  bool Reported(std::size_t i, Status& status, WriteIt write) {
    try {
      return write();
    } catch (const FileChangedError&) {
      reporter_.Line(files_[i] + ": changed while it was being converted; left as it is\n");
      status = Status::Failed;
    } catch (const FileNotDurableError& error) {
      reporter_.Line(files_[i] + ": " + error.what() + "\n");
      status = Status::NotDurable;
    } catch (const FileError& error) {
      if (StopSignal() != 0) return false;
      reporter_.Line(files_[i] + ": " + error.what() + "\n");
      status = Status::Failed;
    }
    return true;
  }

  bool DefersFlushes() const { return IntoDirectory() || options_.inPlace; }

  // Results whose flush was deferred, and what is flushed to make them durable.
  struct FlushGroup {
    std::string path;  // on the file system to flush
    std::vector<std::size_t> results;
  };

  // Into a folder, the folder's file system holds every result; in place, each file system
  // a file was replaced on is flushed once, by the first file replaced there.
  std::vector<FlushGroup> FlushGroups() const {
    std::vector<FlushGroup> groups;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (!deferred_[i]) continue;
      auto group = std::find_if(groups.begin(), groups.end(), [&](const FlushGroup& g) {
        return IntoDirectory() || deferred_[g.results.front()]->device == deferred_[i]->device;
      });
      if (group == groups.end()) group = groups.insert(group, {IntoDirectory() ? options_.output : files_[i], {}});
      group->results.push_back(i);
    }
    return groups;
  }

  // The results whose flush was deferred reach the disk before the run reports success;
  // where they may not have, each counts so.
  void MakeResultsDurable() {
    for (const FlushGroup& group : FlushGroups()) {
      try {
        SyncFileSystem(group.path);
      } catch (const FileError& error) {
        for (std::size_t i : group.results) outcomes_[i].status = Status::NotDurable;
        const std::string count = std::to_string(group.results.size());
        const bool one = group.results.size() == 1;
        const std::string results =
            IntoDirectory() ? (one ? "the result" : "the " + count + " results") + " written there"
                            : (one ? "the file replaced" : "the " + count + " files replaced on its file system");
        reporter_.Line("korvante-cli: " + std::string(error.what()) + "; " + results + " may not be durable\n");
      }
    }
  }

  int Finish() {
    int counts[5] = {};
    int labelled = 0, notLabelled = 0, overflowed = 0;
    bool changed = false;
    std::size_t finished = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (!finished_[i]) continue;
      ++finished;
      const FileOutcome& o = outcomes_[i];
      ++counts[static_cast<int>(o.status)];
      labelled += o.labelled;
      notLabelled += o.notLabelled;
      overflowed += o.overflowed;
      if (WritesNothing() && o.status == Status::Converted) {
        std::cout << (options_.check ? files_[i] + (options_.nullEnds ? '\0' : '\n') : diffs_[i]);
        changed = true;
      }
    }
    std::cout << std::flush;
    if (int signal = StopSignal())
      reporter_.Line("korvante-cli: stopped by SIG" + SignalName(signal) + " after " +
                     std::to_string(finished) + " of " + std::to_string(files_.size()) +
                     " files; the others are left as they were\n");
    // --check and --diff write nothing: they tell what a run would do.
    const bool would = WritesNothing();
    if ((files_.size() > 1 && !options_.quiet) || StopSignal())
      reporter_.Line("korvante-cli: " + std::to_string(finished) + " files: " +
                     (would ? "would convert " + std::to_string(counts[0]) : std::to_string(counts[0]) + " converted") +
                     ", " + std::to_string(counts[1]) + " unchanged, " + std::to_string(counts[2]) +
                     " skipped, " + std::to_string(counts[3]) + " failed" +
                     (counts[4] > 0 ? ", " + std::to_string(counts[4]) + " may not be durable" : "") + "; " +
                     std::to_string(labelled) + (would ? " statements would be labelled, " : " statements labelled, ") +
                     std::to_string(notLabelled) + " not labelled; " + std::to_string(overflowed) +
                     (would ? " lines would overflow\n" : " lines overflowed\n"));
    if (counts[2] + counts[3] + counts[4] > 0) return 2;
    return changed ? 1 : 0;
  }

  ConvertOptions options_;
  const bool intoDirectory_;
  std::vector<InputFile> inputs_;
  std::vector<std::string> files_;
  Reporter reporter_;
  TemplateSource templates_;
  int threshold_ = kDefaultThreshold;
  std::vector<std::string> targets_;
  std::vector<FileOutcome> outcomes_;
  std::vector<std::string> diffs_;
  std::vector<char> finished_;  // char, not bool: each worker sets its own entries
  std::vector<std::optional<FileIdentity>> deferred_;  // each result written with its flush deferred
  WriteBatch batch_;  // those writes
};


int UsageError(const std::string& problem) {
  std::cerr << "korvante-cli convert: " << problem << " (see korvante-cli convert --help)\n";
  return 2;
}

// No FILE and no list, or the FILE "-": the source is standard input.
bool ReadsStandardInput(const ConvertOptions& options) {
  if (options.inputs.empty()) return !options.filesFrom;
  return std::find(options.inputs.begin(), options.inputs.end(), "-") != options.inputs.end();
}

// The usage errors that the option parser cannot see, found before anything is read;
// "" when the options fit.
std::string CheckOptions(const ConvertOptions& options, bool intoDirectory) {
  if (ReadsStandardInput(options)) {
    if (options.inputs.size() > 1) return "- (standard input) cannot be converted together with other files";
    for (auto [given, name] : {std::pair{options.inPlace, "-i"}, std::pair{options.recursive, "-r"},
                               std::pair{options.filesFrom.has_value(), "--files-from"}})
      if (given) return std::string(name) + " cannot be combined with standard input (- or no FILE)";
    if (intoDirectory) return "the result of standard input goes to a file or to standard output, not into a folder";
  } else if (options.stdinName) {
    return "--stdin-filename names standard input; it needs - or no FILE";
  }
  if (options.inPlace && !options.output.empty()) return "-i and -o cannot be combined";
  if ((options.check || options.diff) && (options.inPlace || !options.output.empty()))
    return std::string(options.check ? "--check" : "--diff") + " writes nothing; it cannot be combined with -i or -o";
  if (options.nullEnds && !options.check) return "-z ends the names that --check lists; it needs --check";
  return {};
}

// The sources of the run; notes on what was left out go to stderr. nullopt, with the
// reason told, when the list of --files-from cannot be read.
std::optional<std::vector<InputFile>> GatherInputs(ConvertOptions& options, bool intoDirectory, WalkNotes& walk) {
  if (ReadsStandardInput(options)) {
    const std::string name = options.stdinName.value_or(kStandardInputName);
    return std::vector<InputFile>{{name, FileNameOf(name), {}, true}};
  }
  if (options.filesFrom) {
    try {
      for (auto& path : ReadPathList(*options.filesFrom)) options.inputs.push_back(std::move(path));
    } catch (const FileError& error) {
      std::cerr << FileErrorText(*options.filesFrom == "-" ? kStandardInputName : *options.filesFrom, error) << '\n';
      return std::nullopt;
    }
  }
  auto files = ExpandInputs(options.inputs, options.recursive, intoDirectory ? options.output : std::string(), walk);
  for (const auto& message : walk.unreadable) std::cerr << message << '\n';
  for (const auto& link : walk.linksPassedOver)
    std::cerr << link << ": a link to a file; passed over (links found in folders are not followed)\n";
  for (const auto& folder : walk.subfoldersLeft) std::cerr << folder << ": subfolders not converted; use -r\n";
  for (const auto& note : KeepEachFileOnce(files)) std::cerr << note << '\n';
  return files;
}

int RunConvert(ConvertOptions& options) {
  const bool intoDirectory = !options.output.empty() && options.output != "-" && IsDirectory(options.output);
  if (std::string problem = CheckOptions(options, intoDirectory); !problem.empty()) return UsageError(problem);
  if (options.output == "-") options.output.clear();  // standard output, as without -o
  // The settings and the template file are read once, before any source: a template
  // file that cannot be used stops the run before it starts.
  const bool settingsUsed = ApplySettingsFile(options);
  TemplateSource templates = ReadTemplateSource(options.templateFile);
  if (!templates.error.empty()) {
    std::cerr << templates.error << '\n';
    return 2;
  }
  WalkNotes walk;
  auto files = GatherInputs(options, intoDirectory, walk);
  if (!files) return 2;
  // Inputs that hold no file (an empty folder, an empty list from a search that matched
  // nothing, a folder of folders without -r) are nothing to do, however they are given.
  if (files->empty() && walk.unreadable.empty()) {
    if (!options.quiet) std::cerr << "korvante-cli convert: no file to convert in the inputs given\n";
    return settingsUsed ? 0 : 2;
  }
  if (files->size() > 1 && !options.check && !options.diff && !options.inPlace && !intoDirectory)
    return UsageError("several files need -o DIR (an existing directory), -i, --check or --diff");
  int status = Run(options, std::move(*files), intoDirectory, std::move(templates)).Execute();
  // A settings file that could not be used, or a folder whose files were not converted:
  // no success.
  if ((!settingsUsed || !walk.unreadable.empty()) && status < 2) status = 2;
  return status;
}

}  // namespace

void AddConvertCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand(
      "convert",
      "Converts numbered Natural sources from numeric line references such as (0100) to labels such as R1.: "
      "applies each --label in order, then the templates of -t, and writes the result with CR LF line ends. "
      "A FILE that is a folder stands for the files in it. With no FILE, or with -, reads standard input and writes "
      "standard output.");
  auto options = std::make_shared<ConvertOptions>();
  auto labels = std::make_shared<std::vector<std::string>>();
  auto threshold = std::make_shared<std::string>();
  auto templates = std::make_shared<std::string>();
  command->add_option("FILE", options->inputs, "sources, or folders of sources; - for standard input")->type_name("");
  command->add_option("--files-from", options->filesFrom, "also convert the files listed in LIST, one a line (- for standard input)")
      ->type_name("LIST");
  command->add_option("--stdin-filename", options->stdinName, "the name that messages, --check and --diff give standard input (default <stdin>)")
      ->type_name("NAME");
  auto* templatesOption =
      command->add_option("-t,--templates", *templates, "label the statements still numbered from the templates of TFILE")->type_name("TFILE");
  auto* thresholdOption = command
                              ->add_option("--threshold", *threshold,
                                           "report each line the conversion makes longer than N, " +
                                               std::to_string(kLowestSettingsThreshold) + " or more (default " +
                                               std::to_string(kDefaultThreshold) + ")")
                              ->type_name("N");
  command->add_option("--label", *labels, "give the statement KEY (a line number, or a label given before) the label LABEL; may be repeated")
      ->type_name("KEY=LABEL")
      ->expected(1)
      ->allow_extra_args(false)  // one KEY=LABEL each time: the next word is a FILE again
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command->add_option("-o,--output", options->output, "write the result to the file OUT (- for standard output), or the results into the existing folder OUT")
      ->type_name("OUT");
  command->add_flag("-i,--in-place", options->inPlace, "convert the files in place");
  command->add_option("-j,--jobs", options->jobs, "convert N files at once (default: one per processor)")
      ->check(CLI::Validator(
          [](std::string& text) {
            auto jobs = DecimalToInt(text);
            return jobs && *jobs > 0 ? std::string() : "expects a whole number of at least 1, got " + text;
          },
          ""))
      ->type_name("N");
  command->add_flag("-r,--recursive", options->recursive, "also convert the files of subfolders; -o DIR mirrors the tree");
  command->add_flag("--check", options->check, "write nothing; list the files that would change and exit 1 if any");
  command->add_flag("-z,--null", options->nullEnds, "with --check, end each name with NUL instead of a newline");
  command->add_flag("--diff", options->diff, "write nothing; print a unified diff of each file that would change and exit 1 if any");
  command->add_flag("-q,--quiet", options->quiet, "no summary, progress line or nothing-to-convert notes; warnings are still printed");
  command->add_flag("--verbose", options->verbose, "name each file as its result is written");
  command->add_flag("--split", options->split, "give each labelled statement a line of its own, once every referenced statement is labelled");

  command->callback([&run, options, labels, threshold, thresholdOption, templates, templatesOption] {
    if (*templatesOption) options->templateFile = *templates;
    for (const auto& text : *labels) {
      auto equals = text.find('=');
      if (equals == std::string::npos)
        throw CLI::ValidationError("--label", "expects KEY=LABEL, got " + text);
      options->labels.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    if (*thresholdOption) {  // given, though perhaps as ""
      // The settings file's own rule, so that both ways of giving it agree.
      options->threshold = DecimalToInt(*threshold);
      if (!options->threshold || *options->threshold < kLowestSettingsThreshold)
        throw CLI::ValidationError("--threshold", "expects a whole number of at least " +
                                                      std::to_string(kLowestSettingsThreshold) + ", got " +
                                                      (threshold->empty() ? "an empty value" : *threshold));
    }
    run = [options] { return RunConvert(*options); };
  });
}

}  // namespace korvante::cli
