// One run of a job: the macro of its texts. Each text goes through the program once,
// in this order: its bytes as the job holds them (job/), decoded once (text/), the
// geometry stage that builds the placed text (outline/PlacedTextBuild.h), and the
// writer that prints it (macro/PlacedTextWriter.h). The single text is built before
// its macro's first line is written, and written in one call; a batch item is built
// whole before any of its lines is written. Each text is decoded in the encoding the
// job's record gives it (job/TextJob.h).
//
// The batch run's log line "VornText-Pipe: {}" shows each text as decoded, its control
// characters as spaces (text/TextEncoding.h), before anything is done for that item.
//
// The job's font line is decoded in the job's encoding and goes on as UTF-8 (to the font look-up and to every message).
//
// A text whose build fails in the geometry kernel or a library, or runs out of memory,
// costs that text only: its failure lines stand in its place alone, and the run goes on
// with the next text. Each run returns those texts, in job order; the macro is complete
// all the same. VornText.mac is replaced only once the whole macro is written
// (macro/MacroStream.h).
#pragma once

#include <string>
#include <vector>

#include "job/TextJob.h"
#include "macro/MacroStream.h"
#include "outline/RunSettings.h"
#include "outline/TextCaches.h"
#include "outline/TextNotes.h"

namespace vorntext {

// The macro of a read job at macroPath: its single text (at the world origin in the
// XY plane) or its batch, after the job file's own warnings (TextJob::warnings) and
// then the settings' (RunSettings::warnings), which the caller logs; a job of another
// mode writes nothing.
std::vector<TextFailure> WriteJobMacro(const TextJob& job, const std::string& macroPath,
                                       const RunSettings& settings = {});

// Each mode's run of a read job (a single-text job, a batch job) into a stream of the
// caller's, open on a file or never opened (the macro then stays in memory,
// MacroStream.h), with the caller's caches (to compare runs with and without reuse);
// the stream is closed at the end.
std::vector<TextFailure> WriteSingleTextMacro(const TextJob& job, const RunSettings& settings, MacroStream& stream,
                                              TextCaches& caches);
std::vector<TextFailure> WriteTextBatchMacro(const TextJob& job, const RunSettings& settings, MacroStream& stream,
                                             TextCaches& caches);

}  // namespace vorntext
