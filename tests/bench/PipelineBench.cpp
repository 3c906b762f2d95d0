// The batch pipeline's speed against its floor. Prints time per item and peak memory
// for whole batch macros (1,000 pipe labels; 100 long Chinese texts), written with the
// run's caches and, for comparison, the straightforward way (a fresh glyph font per
// text, every edge sampled anew, every line handed to the file as it ends). The floor
// is formatting and writing the same macro bytes from vertex lists computed beforehand.
// Run: cmake --build build --target bench (see the README).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "bench/BatchJobs.h"
#include "platform/Files.h"
#include "job/Utf8InputFlag.h"
#include "macro/MacroStream.h"
#include "macro/MacroWriters.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vorntext::bench {
namespace {

const std::string kLabelFont = "DejaVu Sans";
const std::string kChineseFont = "WenQuanYi Micro Hei";

double PeakResidentMiB() {
#ifndef _WIN32
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
#else
  return 0.0;
#endif
}

std::string ScratchMacroPath() {
  return (std::filesystem::temp_directory_path() / "vorntext-bench-VornText.mac").string();
}

void WriteBatch(const std::vector<TextItem>& items, const std::string& font, bool reuse, const std::string& path) {
  MacroCaches caches = reuse ? MacroCaches() : StraightforwardCaches();
  WriteTextBatchMacro(items, font, 0.5, path, caches);
}

void ReportMemory(benchmark::State& state, std::size_t items) {
  // Seconds per item, printed with an SI prefix (m, u).
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The process's peak so far: benchmarks run in the order listed below.
  state.counters["peak_MiB"] = PeakResidentMiB();
}

void Pipeline(benchmark::State& state, const std::vector<TextItem>& items, const std::string& font, bool reuse) {
  Utf8InputFlag = false;
  const std::string path = ScratchMacroPath();
  for (auto _ : state) WriteBatch(items, font, reuse, path);
  ReportMemory(state, items.size());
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
  ReadRegularFile(path, SIZE_MAX, bytes);
  return bytes;
}

std::vector<RecordedLine> Record(const std::vector<TextItem>& items, const std::string& font) {
  const std::string path = ScratchMacroPath();
  WriteBatch(items, font, true, path);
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

void Floor(benchmark::State& state, const std::vector<TextItem>& items, const std::string& font) {
  Utf8InputFlag = false;
  const std::vector<RecordedLine> lines = Record(items, font);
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
  ReportMemory(state, items.size());
}

const std::vector<TextItem>& Labels() {
  static const std::vector<TextItem> items = PipeLabels(1000);
  return items;
}
const std::vector<TextItem>& Chinese() {
  static const std::vector<TextItem> items = ChineseTexts(100, 24);
  return items;
}

BENCHMARK_CAPTURE(Floor, labels_1000, Labels(), kLabelFont)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, labels_1000, Labels(), kLabelFont, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, labels_1000_straightforward, Labels(), kLabelFont, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, chinese_100, Chinese(), kChineseFont)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, chinese_100, Chinese(), kChineseFont, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pipeline, chinese_100_straightforward, Chinese(), kChineseFont, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorntext::bench

int main(int argc, char** argv) {
  // The per-item console line would drown the figures; what it costs is the terminal's.
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
