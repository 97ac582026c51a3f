// HUBEDIT, the airport database editor: adds, changes, lists and deletes the
// airports of the user's own airport data file FILE-1.V4, keeps it sorted by
// code and has reindex rebuild the index files after every change.
//
// Every record of FILE-1.V4 is an airport: the view and the empty tests count
// all N records. FILE-1.V4, VORN and VURK are never created by opening them
// (a missing file holds no airport); the first save creates FILE-1.V4. A
// whole-file change (sort, delete) goes through a temporary file renamed over
// FILE-1.V4, so a failure leaves the old file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/airport-lookup.h"
#include "main-program/util-k.h"

namespace hubedit {

inline constexpr std::string_view kUserAirportFile = "FILE-1.V4";

// ---------------------------------------------------------------------------
// Module-wide state.

// "F1" after the F1 key; every dialogue step tests it and leaves towards the
// FILE-1.V4 MENU. Emptied by the menu at every drawing, by InputField and by
// DeleteAirport after F1.
extern std::string F1Flag;
// "F10" after F10 in a numeric field; emptied when the coordinate block starts.
extern std::string F10Flag;
// The program HUBEDIT hands back to, whoever started it.
extern const std::string ReturnProgram;
// The FILE-1.V4 record the next save overwrites; 0 appends.
extern long TargetRecord;
// The open airport data file that ShowRecord and FindAirportCode read: 1
// (FILE-1.V4) or 3 (the file EnterCode is searching); anything else is 1.
extern int DataFileNumber;
// The record at which the last FindAirportCode found its code.
extern long FoundRecord;

// The open airport data files by number (1 and 3); an empty slot is a closed
// file or a missing one.
std::optional<mainprog::AirportDataFile>& DataFile(int number);
// Closes the file of that number, then opens `name` read-only when it exists.
void OpenDataFile(int number, std::string_view name);
void CloseDataFile(int number);
void CloseAllFiles();
// File length / 91 rounded to the nearest whole number; 0 for a missing file.
long RecordCount(std::string_view name);

// The outside program that rebuilds CITY.NDX and PORT.NDX; its status is not
// read, and one that cannot start leaves the old indexes.
void RunReindex();

// ---------------------------------------------------------------------------
// Start-up and the FILE-1.V4 MENU.

// The program: start-up, then the FILE-1.V4 MENU for ever. Item 4 hands over
// to KOVAMAIN; item 5 ends the program (ProgramEnd with status 0).
int RunHubedit();
// The start-up F1 handler: whole screen as text window, F1Flag = "F1".
void StartUpF1Handler();
void FileMenu();

// ---------------------------------------------------------------------------
// Text entry and screen primitives.

// Free text at (row, column): keys made upper case, only `allowed` ones
// taken, up to `maxLength`; Backspace deletes; Enter on an empty answer does
// nothing. Returns on Enter, or at once when F1Flag is "F1" (the answer then
// holds what was typed so far).
void LineEntry(int row, int column, int maxLength, std::string_view allowed, std::string& answer);

// HUBEDIT's form of the field input: F1Flag emptied at entry, waiting keys
// kept, ends at once when F1Flag is "F1"; the F1 and F10 keys read from the
// key stream set F1Flag or F10Flag and end it, keeping the text typed so far.
const mainprog::FieldForm& HubeditFieldForm();
void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& answer);

// Waiting keys kept; the empty text when F1Flag is "F1".
const mainprog::YesNoForm& HubeditYesNoForm();
std::string AskYesNo(std::string& mode);

// The screen cleared first, the box on rows 12 to 14; an empty message
// becomes " PLEASE WAIT ".
const mainprog::MessageBoxForm& HubeditMessageBoxForm();
void ShowMessageBox(std::string& message);

// A double frame over rows top to bottom + 1 and columns left to right + 1,
// in the current colour, its inside left as it is; the text window becomes
// the whole screen.
void DrawFrame(int top, int left, int bottom, int right);

// ---------------------------------------------------------------------------
// Airport record display and view.

// Six lines from column 23 below the cursor (after an empty line): code (or
// alias/code when `aliasFlag`), name, location, latitude, longitude and
// elevation in words, from the record of the open file DataFileNumber.
void ShowRecord(long recordNumber, bool aliasFlag, std::string_view alias);
// Item 2: FILE-1.V4 two airports a page.
void ViewAirports();

// ---------------------------------------------------------------------------
// Adding or changing an airport.

// Item 1: one pass per airport until the user says N or presses F1; when a
// record was written, SortFile and reindex.
void ADDAPORT();
// The code prompt and the search of FILE-1.V4, VORN and VURK. `databaseCode`
// is the code the airport is stored under: the database code when the typed
// code is an alias in CODES, else the code as typed. Sets TargetRecord when
// the user wants to correct a known airport.
void EnterCode(std::string& code, bool& found, bool& inReferenceFile, std::string& databaseCode);
// Bisection by code over the open file DataFileNumber; sets FoundRecord.
bool FindAirportCode(std::string_view code);
void EnterAirportName(std::string& name);
void EnterCity(std::string& city);

// ---------------------------------------------------------------------------
// Coordinate and elevation entry. Each returns at once when F1Flag becomes
// "F1" or F10Flag "F10"; the text is written only on success.
void EnterLatitude(std::string& latitude);
void EnterLongitude(std::string& longitude);
void EnterElevation(std::string& elevation);
// A typed number refused: a leading "0" not followed by ".", a lone ".", or
// more than one ".".
bool BadNumber(std::string_view text);
// The CoordField of T seconds of arc: degrees in `degreeDigits` digits,
// minutes, whole seconds, the tenths digit (not rounded) and the hemisphere
// character ("{" south or east, "0" north or west).
std::string CoordText(float t, char hemisphere, int degreeDigits);
// `digits` with "0" put in front until it has `length` characters; the text
// is changed in place and returned.
std::string PadZeros(std::string& digits, int length);

// ---------------------------------------------------------------------------
// Sorting FILE-1.V4 by code.

// An entry of the sort table: the 9-character key (code field and three
// blanks), the data-file digit "1" and the record's number before the sort.
struct SortKey {
  std::string key;
  char fileDigit = '1';
  long recordNumber = 0;
  bool operator==(const SortKey&) const = default;
};
// Sorts the first n entries by key, by character code; not stable.
void QuickSort(std::vector<SortKey>& sortKeys, long n);
// FILE-1.V4 rewritten in code order, then the codes held more than once.
void SortFile();

// ---------------------------------------------------------------------------
// Deleting airports.

// Item 3: codes typed one after another, each record holding the code shown
// and deleted on Y; reindex when anything was deleted.
void DeleteAirport();

}  // namespace hubedit
