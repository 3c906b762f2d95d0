// The batch pipeline's speed and memory. Prints time per item and peak memory for
// whole batch macros, written with the run's caches and, for comparison, the
// straightforward way (a fresh glyph font per text, every edge sampled anew, every
// line handed to the file as it ends):
//   labels_1000        1,000 pipe labels, four heights (reuse pays)
//   chinese_100        100 texts of 24 Chinese characters, one height
//   own_heights_3000   3,000 labels "中AB", every one at its own height (reuse never pays)
//   distinct_6016      94 texts of 64 Chinese characters, no character twice
// and whole runs of the vorntext binary on one text (the run PDMS makes for every label
// a designer places), with the machine's fonts and with 296 more:
//   single_text_few_fonts / single_text_many_fonts
// The floor is formatting and writing the same macro bytes from vertex lists computed
// beforehand. Peak memory is that of a separate process that writes the batch once
// (this program, started again with --peak-of), so that one batch's memory does not
// count for the next.
// Run: cmake --build build --target bench (see docs/performance.md).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/BatchJobs.h"
#include "macro/LoopEmission.h"
#include "macro/MacroStream.h"
#include "app/JobRun.h"
#include "job/JobEncoding.h"
#include "outline/RunSettings.h"
#include "platform/RegularFile.h"

#ifndef _WIN32
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace vorntext::bench {
namespace {

const std::string kLabelFont = "DejaVu Sans";
const std::string kChineseFont = "WenQuanYi Micro Hei";

struct Batch {
  std::vector<TextItem> items;
  std::string font;
};

const Batch& NamedBatch(const std::string& name) {
  static std::map<std::string, Batch> batches;
  static const std::map<std::string, std::function<Batch()>> makers = {
      {"labels_1000", [] { return Batch{PipeLabels(1000), kLabelFont}; }},
      {"chinese_100", [] { return Batch{ChineseTexts(100, 24), kChineseFont}; }},
      {"own_heights_3000", [] { return Batch{OwnHeightLabels(3000), kChineseFont}; }},
      {"distinct_6016", [] { return Batch{DistinctCharacterTexts(94, 64), kChineseFont}; }},
  };
  auto found = batches.find(name);
  if (found == batches.end()) found = batches.emplace(name, makers.at(name)()).first;
  return found->second;
}

std::string ScratchMacroPath() {
  return (std::filesystem::temp_directory_path() / "vorntext-bench-VornText.mac").string();
}

// Returns the share of edges found in the sampled-edge cache, in percent.
// With VORNTEXT_BOUND set for the benchmark, the batch is built with that chord bound
// (outline/RunSettings.h), as a run of the binary would.
double WriteBatch(const Batch& batch, bool reuse, const std::string& path) {
  TextCaches caches = reuse ? TextCaches() : StraightforwardCaches();
  const RunSettings settings = ReadRunSettings([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
  // The straightforward writer hands every line over as it ends.
  MacroStream stream(reuse ? MacroStream::HandOver::kInPieces : MacroStream::HandOver::kEachLine);
  OpenMacroStream(stream, path);
  TextJob job;
  job.mode = kBatchMode;
  job.fontName = batch.font;
  job.thickness = 0.5;
  job.items = batch.items;
  DecideTextEncodings(job);
  WriteTextBatchMacro(job, settings, stream, caches);
  const std::size_t looked = caches.samples.Hits() + caches.samples.Misses();
  return looked ? 100.0 * static_cast<double>(caches.samples.Hits()) / static_cast<double>(looked) : 0.0;
}

double OwnPeakMiB() {
#ifndef _WIN32
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
#else
  return 0.0;
#endif
}

// The peak resident memory of a fresh process that writes the batch once.
double PeakMiBOfOneRun(const std::string& batch, bool reuse) {
#ifndef _WIN32
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --peak-of " + batch + (reuse ? " reuse" : " straightforward");
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) return 0.0;
  double peak = 0.0;
  if (std::fscanf(child, "%lf", &peak) != 1) peak = 0.0;
  pclose(child);
  return peak;
#else
  (void)batch, (void)reuse;
  return 0.0;
#endif
}

void ReportPerItem(benchmark::State& state, std::size_t items) {
  // Seconds per item, printed with an SI prefix (m, u).
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Pipeline(benchmark::State& state, const std::string& name, bool reuse) {
  const Batch& batch = NamedBatch(name);
  const std::string path = ScratchMacroPath();
  double edgeHits = 0.0;
  for (auto _ : state) edgeHits = WriteBatch(batch, reuse, path);
  ReportPerItem(state, batch.items.size());
  state.counters["peak_MiB"] = PeakMiBOfOneRun(name, reuse);
  state.counters["edge_hit_pct"] = edgeHits;
}

// One macro line as recorded for the floor: a vertex with its three numbers, or any
// other line as its text.
struct RecordedLine {
  bool vertex;
  double x, y, z;
  std::string text;
};

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const SystemResult read = ReadRegularFile(path, SIZE_MAX, bytes);
  if (read.Failed()) throw std::runtime_error("the benchmark's macro " + path + " cannot be read: " + read.Reason());
  return bytes;
}

std::vector<RecordedLine> Record(const Batch& batch) {
  const std::string path = ScratchMacroPath();
  WriteBatch(batch, true, path);
  std::vector<RecordedLine> lines;
  const std::string bytes = ReadAll(path);
  const std::string vertex = "new vert position E";
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", begin);
    const std::string line = bytes.substr(begin, end - begin);
    begin = end + 2;
    if (line.rfind(vertex, 0) == 0) {
      // Six-decimal values read back format to the same six decimals; Floor checks it.
      const std::size_t n = line.find(" N"), u = line.find(" U");
      lines.push_back({true, std::stod(line.substr(vertex.size(), n - vertex.size())),
                       std::stod(line.substr(n + 2, u - n - 2)), std::stod(line.substr(u + 2)), ""});
    } else {
      lines.push_back({false, 0, 0, 0, line});
    }
  }
  return lines;
}

void Floor(benchmark::State& state, const std::string& name) {
  const Batch& batch = NamedBatch(name);
  const std::vector<RecordedLine> lines = Record(batch);
  const std::string path = ScratchMacroPath();
  const std::string pipelineBytes = ReadAll(path);
  for (auto _ : state) {
    MacroStream stream;
    OpenMacroStream(stream, path);
    for (const RecordedLine& line : lines) {
      if (line.vertex) {
        PutVertexLine(stream, line.x, line.y, line.z);
      } else {
        PutLine(stream, line.text);
      }
    }
    CloseMacroStream(stream);
  }
  if (ReadAll(path) != pipelineBytes) state.SkipWithError("the floor wrote other bytes than the pipeline");
  ReportPerItem(state, batch.items.size());
}

// The CPU time (user and system) of one whole run of the binary in the folder, with
// the environment's variables and the given ones; negative when it did not exit 0.
double CpuSecondsOfRun(const std::string& binary, const std::vector<std::string>& variables) {
#ifndef _WIN32
  std::vector<std::string> owned(variables);
  for (char** variable = environ; *variable; ++variable) owned.emplace_back(*variable);
  std::vector<char*> environment;
  for (std::string& variable : owned) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::string program = binary;
  char* arguments[] = {program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  waitpid(child, &status, 0);
  getrusage(RUSAGE_CHILDREN, &after);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
#else
  (void)binary, (void)variables;
  return -1.0;
#endif
}

// Whole runs of the vorntext binary (VORNTEXT_BENCH_BINARY names another build to
// compare) on a single-text job; the time is the process's CPU time. With many fonts,
// the fixture of scripts/bench-fonts.sh is added through its private fontconfig file.
void SingleTextRun(benchmark::State& state, bool manyFonts) {
  const char* other = std::getenv("VORNTEXT_BENCH_BINARY");
  const std::string binary = other ? other : VORNTEXT_BINARY;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorntext-bench-single";
  std::filesystem::create_directories(folder);
  {
    std::FILE* job = std::fopen((folder / "VornText.dat").string().c_str(), "wb");
    if (!job) {
      state.SkipWithError("cannot write the job");
      return;
    }
    std::fputs("bench: one pipe label\nDejaVu Sans\n10\n0.5\n1\nAB8 Pipe-42\n", job);
    std::fclose(job);
  }
  std::vector<std::string> variables = {"PDMSUSER=" + folder.string()};
  if (manyFonts) {
    const std::string config = std::string(VORNTEXT_BENCH_FONTS) + "/fonts.conf";
    if (!std::filesystem::exists(config)) {
      state.SkipWithError("no many-fonts fixture: run scripts/bench-fonts.sh " VORNTEXT_BENCH_FONTS);
      return;
    }
    variables.push_back("FONTCONFIG_FILE=" + config);
  }
  for (auto _ : state) {
    const double seconds = CpuSecondsOfRun(binary, variables);
    if (seconds < 0.0) {
      state.SkipWithError("the run failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(Floor, labels_1000, "labels_1000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, labels_1000, "labels_1000", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, labels_1000_straightforward, "labels_1000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, chinese_100, "chinese_100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, chinese_100, "chinese_100", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, chinese_100_straightforward, "chinese_100", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, own_heights_3000, "own_heights_3000", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, own_heights_3000_straightforward, "own_heights_3000", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, distinct_6016, "distinct_6016", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, distinct_6016_straightforward, "distinct_6016", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SingleTextRun, single_text_few_fonts, false)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SingleTextRun, single_text_many_fonts, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorntext::bench

int main(int argc, char** argv) {
  // The per-item console line would drown the figures; what it costs is the terminal's.
  spdlog::set_level(spdlog::level::warn);
  if (argc == 4 && std::string(argv[1]) == "--peak-of") {
    using namespace vorntext::bench;
    WriteBatch(NamedBatch(argv[2]), std::string(argv[3]) == "reuse", ScratchMacroPath() + ".peak");
    std::remove((ScratchMacroPath() + ".peak").c_str());
    std::printf("%.1f\n", OwnPeakMiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
