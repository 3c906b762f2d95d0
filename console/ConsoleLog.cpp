/*
 * Shapes log lines for the console. The %* flag of the pattern sends each message through
 * ShownOnConsole, so only the message is escaped, while the time, level, colour codes and line end
 * pass as they are. On a wide Windows console the finished line goes to WideConsoleSink; elsewhere
 * the default logger keeps its sink.
 */
#include "console/ConsoleLog.h"

#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "job/Utf8Text.h"
#include "platform/Console.h"

namespace vorntext {
namespace {

// Characters that reorder or break what follows them on a terminal: the bidirectional
// embeddings, overrides and isolates, the direction marks, and the line and paragraph
// separators.
bool MovesText(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
         c == 0x061C || c == 0x2028 || c == 0x2029;
}

class ShownMessage : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    const std::string shown = ShownOnConsole(std::string_view(msg.payload.data(), msg.payload.size()));
    dest.append(shown.data(), shown.data() + shown.size());
  }
  // spdlog clones a pattern formatter with its custom flags; this flag holds no state, so a new
  // object serves as the copy.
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
  // Nothing is held back here, as sink_it_ hands on each line at once.
  void flush_() override {}
};

}  // namespace

std::string ShownOnConsole(std::string_view message) {
  std::string shown;
  shown.reserve(message.size());
  for (std::size_t at = 0; at < message.size();) {
    const TextPiece piece = NextUtf8Piece(message, at);
    at += piece.length;
    if (piece.bad) {
      // The position is already past the bad piece, so this covers exactly its bytes.
      for (std::size_t k = piece.offset; k < at; ++k) {
        shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(message[k]));
      }
    } else if (piece.character < 0x20 || piece.character == 0x7F) {
      shown += fmt::format("\\x{:02X}", static_cast<unsigned>(piece.character));
    } else if ((piece.character >= 0x80 && piece.character < 0xA0) || MovesText(piece.character)) {
      shown += fmt::format("\\u{:04X}", static_cast<unsigned>(piece.character));
    } else {
      shown.append(message.substr(piece.offset, piece.length));
    }
  }
  return shown;
}

void SetUpConsoleLog() {
  // The logger is replaced before the formatter is set, because set_formatter reaches only the
  // loggers registered by then.
  if (StandardOutputIsWideConsole()) {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", std::make_shared<WideConsoleSink>()));
  }
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  // %^ %$: the level's colour, on a terminal only.
  formatter->add_flag<ShownMessage>('*').set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%^%l%$] %*");
  spdlog::set_formatter(std::move(formatter));
}

}  // namespace vorntext
