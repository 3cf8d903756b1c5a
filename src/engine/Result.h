#pragma once

// Result codes of the engine control's print calls (Print, PrintFields,
// PrintFieldsEnd, PrintWithBoxStart, PrintOptionsDialog, PrintEnd, ...).
// 0 means go on; every failure is negative, so a caller that only tests for 0
// stops on any of them, and a failed call never answers 0.
namespace engine::result {

inline constexpr int kOk = 0;
// The record did not fit: the next Print ends the page and starts a new one
// (page header and table header again); the caller feeds the same record again.
// PrintFieldsEnd answers it while the report-end area does not fit.
inline constexpr int kPageFull = -998;
// The user cancelled: options dialog closed with "Cancelar", or the progress
// box's cancel button pressed. The job is over; later Print calls answer it too.
inline constexpr int kCancelled = -99;
// A print call made with no job started (or after PrintEnd).
inline constexpr int kNoJob = -10;
// The layout file cannot be read or is malformed; lastError() names file and line.
inline constexpr int kLayoutError = -20;
// The layout's project type is not the one asked for (a label file as a list).
inline constexpr int kWrongProjectType = -21;
// The output cannot be produced: export file not writable, preview file not
// written, printer failed.
inline constexpr int kOutputError = -30;
// The printer or the preview window was chosen but there is no user interface
// to show or print through (batch mode).
inline constexpr int kNoUserInterface = -40;
// A record too large for an empty page (a table row or label taller than the
// printable area); it is dropped instead of asking for it forever.
inline constexpr int kDoesNotFit = -41;
// An argument out of range (unknown target, project type, ...).
inline constexpr int kBadArgument = -50;
// The designer is not available in this build or with no user interface.
inline constexpr int kDesignerUnavailable = -60;

} // namespace engine::result
