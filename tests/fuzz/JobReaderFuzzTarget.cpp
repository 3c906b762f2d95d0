/*
 * Parses the input as a job and, if that succeeds, decodes its text, font name and item texts
 * under both encodings.
 */
#include "fuzz/JobReaderFuzzTarget.h"

#include <string>

#include "job/JobError.h"
#include "job/JobReader.h"
#include "text/TextEncoding.h"

namespace vorntext {

void FuzzJobReader(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TextJob job;
  try {
    // Only JobError is caught here, so an exception of another type leaves the function and
    // reaches the fuzzer.
    job = ParseTextJob(bytes, "fuzz/VornText.dat");
  } catch (const JobError& e) {
    (void)e.what();
    return;
  }
  std::vector<std::string> texts{job.text, job.fontName};
  for (const TextItem& item : job.items) texts.push_back(item.text);
  for (const TextEncoding encoding : {TextEncoding::kCodePage936, TextEncoding::kUtf8}) {
    for (const std::string& text : texts) (void)DecodeJobText(text, encoding).utf8.size();
  }
}

}  // namespace vorntext
