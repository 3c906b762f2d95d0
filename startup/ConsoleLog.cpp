/*
 * Sets up spdlog's default logger, with a sink for wide consoles and a pattern flag that passes
 * the message text through ShownOnConsole before it reaches a sink.
 */
#include "startup/ConsoleLog.h"

#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "text/ShownText.h"
#include "platform/Console.h"

namespace vorntext {
namespace {

class ShownMessage : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    const std::string shown = ShownOnConsole(std::string_view(msg.payload.data(), msg.payload.size()));
    dest.append(shown.data(), shown.data() + shown.size());
  }
  // spdlog clones the flag with its formatter, one for each sink.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<ShownMessage>(); }
};

// Lines to a Windows console, as UTF-16 (platform/Console.h).
class WideConsoleSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    WriteWideConsole(std::string_view(line.data(), line.size()));
  }
  void flush_() override {}
};

}  // namespace

void SetUpConsoleLog() {
  if (StandardOutputIsWideConsole()) {
    // Has to come before set_formatter, which reaches only the loggers registered by then.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", std::make_shared<WideConsoleSink>()));
  }
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  // %^ %$: the level's colour, on a terminal only.
  formatter->add_flag<ShownMessage>('*').set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%^%l%$] %*");
  spdlog::set_formatter(std::move(formatter));
}

}  // namespace vorntext
