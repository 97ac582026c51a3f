// TRIPEDIT's forms of the field input and the month entry (parameter sets
// of UTIL-K's cores), and the small screen pieces its dialogues share.
#pragma once

#include <string>
#include <string_view>

#include "main-program/util-k.h"

namespace flightentry {

// The field input: no flag cleared and no key event armed at entry (F1
// ends a field only where the caller armed it); ends at once while GoMain
// or F5Flag is TRUE; the cursor starts at the column given.
const mainprog::FieldForm& TripeditFieldForm();

// The field at (row, column) with an empty prompt: the caller has printed
// its question in front of it.
void InputField(int row, int column, std::string_view allowed, float hi, float lo, int maxLength,
                std::string& result);
// `question` at (row, column), then the field right after it.
void AskField(int row, int column, std::string_view question, std::string_view allowed, float hi,
              float lo, int maxLength, std::string& result);

// The month entry: the banner drawn once at the cursor, the question
// "Date of flight (MM/YYYY) ?  " at column 15; refusals by form, year and
// month, in that order; the date takes the text typed even when refused.
const mainprog::MonthEntryForm& TripeditMonthEntryForm();
void EnterMonthYear(std::string& date, int& row, int column);

// The yes/no question of the plain form.
std::string AskYesNo(std::string_view mode);

bool GoMainSet();

// The banner in white on red at the cursor, then white on black; the line
// is ended when asked.
void ShowBanner(bool endLine);
// `text` at `column` of the cursor's row, then the line end.
void PrintLineAt(int column, std::string_view text);
// Rows `top` to `bottom` cleared in the colours in force; the whole screen
// is the text window afterwards.
void ClearRows(int top, int bottom);

// Waits for any key, or until GoMain becomes TRUE.
void WaitKeyOrGoMain();
// Reads keys, made upper case, until `key`; returns false when GoMain
// became TRUE first.
bool WaitForUpperKey(std::string_view key);

}  // namespace flightentry
