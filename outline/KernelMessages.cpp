/*
 * Puts a printer that writes to spdlog in place of those on the kernel's default messenger. Once
 * ForwardKernelMessagesToLog has installed it, its send drops the messages IsReplacedKernelMessage
 * recognises and logs the others at the level LevelOf gives.
 */
#include "outline/KernelMessages.h"

#include <string>

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <TCollection_AsciiString.hxx>
#include <spdlog/spdlog.h>

#include "text/TextLines.h"

namespace vorntext {
namespace {

spdlog::level::level_enum LevelOf(Message_Gravity gravity) {
  switch (gravity) {
    case Message_Trace: return spdlog::level::trace;
    case Message_Info: return spdlog::level::info;
    case Message_Warning: return spdlog::level::warn;
    case Message_Alarm: return spdlog::level::err;
    case Message_Fail: return spdlog::level::critical;
  }
  // Reached only by a value outside the five cases; it counts as an error.
  return spdlog::level::err;
}

// The kernel messages that FontCoverage reports in our words (KernelMessages.h).
bool IsReplacedKernelMessage(const std::string& message) {
  // The first kind is known by its start alone, the second by both ends, as the text between
  // varies. The length test guards the subtraction, which would wrap for a shorter message.
  if (StartsWith(message, "Font_FontMgr, warning: unable to find font ")) return true;
  const std::string fallback = " fallback font!";
  return StartsWith(message, "Font_FontMgr, error: unable to find ") && message.size() >= fallback.size() &&
         message.compare(message.size() - fallback.size(), fallback.size(), fallback) == 0;
}

class LogPrinter : public Message_Printer {
 public:
  // Every gravity reaches send(); the logger's own level decides what is shown.
  LogPrinter() { SetTraceLevel(Message_Trace); }

 protected:
  void send(const TCollection_AsciiString& text, const Message_Gravity gravity) const override {
    const std::string message = text.ToCString();
    if (IsReplacedKernelMessage(message)) return;
    // The message is passed as an argument, so braces in it are not read as format fields.
    spdlog::log(LevelOf(gravity), "{}", message);
  }
};

}  // namespace

void ForwardKernelMessagesToLog() {
  const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
  // Without this the earlier printers would go on printing each message too, and a second call
  // would log everything twice.
  messenger->ChangePrinters().Clear();
  messenger->AddPrinter(new LogPrinter());
}

}  // namespace vorntext
