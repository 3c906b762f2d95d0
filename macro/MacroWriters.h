// The two macro writers and the frame they put around the texts. Lines end in CR LF.
//
//   [EF BB BF]            single-text macro of a job that began with the mark only
//   (empty line)
//   $S-  -- Synonym translation OFF
//   INPUT BEGIN
//   $p Build text: <text bytes as read>     single-text macro only
//   ... the lines of each text (EmitTextSolids), in job order ...
//   INPUT FINISH
//   $S+  -- Synonym translation ON
//
// The batch writer logs "VornText-Pipe: {}" with each item's text as read, before
// anything is done for that item, and places each item at its anchor with a gp_Ax2
// whose X direction the kernel chooses from the item's direction. A batch macro holds
// no job text and is pure ASCII.
#pragma once

#include <string>
#include <vector>

#include <gp_Ax2.hxx>

#include "job/TextJob.h"
#include "macro/MacroCaches.h"

namespace vorntext {

void WriteSingleTextMacro(const std::string& text, double height, double thickness, const gp_Ax2& placement,
                          const std::string& fontName, const std::string& macroPath);
void WriteTextBatchMacro(const std::vector<TextItem>& items, const std::string& fontName, double thickness,
                         const std::string& macroPath);

// The same writers with the caller's caches (to compare runs with and without reuse).
void WriteSingleTextMacro(const std::string& text, double height, double thickness, const gp_Ax2& placement,
                          const std::string& fontName, const std::string& macroPath, MacroCaches& caches);
void WriteTextBatchMacro(const std::vector<TextItem>& items, const std::string& fontName, double thickness,
                         const std::string& macroPath, MacroCaches& caches);

}  // namespace vorntext
