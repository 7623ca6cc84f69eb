// What a new document gets of its job and project at once: a text report
// made from an RTF prototype with its placeholders filled, and the header
// file beside a new budget. Both take the values now in the job, project and
// document layouts.
#pragma once

// The prototype copied into the document with every placeholder (a piece
// "&name" between percent signs) replaced by its value; "seznam_dok" lists
// the project's documents from the job's document table. Values are escaped
// for RTF. 1 written, 0 when a file cannot be opened (after the library's box).
int WriteTextReport(const char* prototyp, const char* dokument, const char* seznamDokumentu);

// The 22-line budget header ("%s\n" each): job and project names, investor,
// order and archive numbers, who prepared and who checked the project.
void WriteBudgetHeader(const char* cesta);
