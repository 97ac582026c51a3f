// HUBSEEK, the airport code finder: the airport list browser with HUBSEEK's
// own footer lines, then the coordinates of airports chosen by code.
#pragma once

#include <string>
#include <string_view>

#include "main-program/airport-browser.h"
#include "main-program/util-k.h"
#include "platform/files.h"

namespace codefinder {

// The characters allowed in a typed code.
inline constexpr std::string_view kCodeAlphabet = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// HUBSEEK's wording of the browser's footer lines.
inline constexpr mainprog::BrowserPrompts kHubseekBrowserPrompts{
    " To search by airport, press <1> and <ENTER> ",
    " To search by city, press <2> and <ENTER> ",
    " To return to previous screen, press <3> and <ENTER> ",
};

// HUBSEEK's form of the browser: the shared browser with its own prompts.
void BrowseAirports();

// HUBSEEK's form of the field input: no key events and no GoMain; the keys
// waiting at entry are kept; F1 and F10 end the entry at once with the text
// typed so far.
const mainprog::FieldForm& HubseekFieldForm();
// TRUE (-1) when F1 or F10 ended the last entry; cleared at every entry.
extern float FieldEndedByKey;

// The bisection of HUBSEEK over an open airport data file of `count`
// records: `code` is the 6-character padded code, compared with the stored
// 6-character code field as it is (blanks included). Every probed record is
// read into `recordBuffer`. Returns the record number of the match, or 0.
long FindAirportCode(platform::RecordFile& file, std::string_view code, long count,
                     std::string& recordBuffer);

// Searches FILE-1.V4, VORN and VURK in this order for the padded code and
// shows the airport's block (name, city, code, latitude and longitude in
// degrees, minutes and seconds) below the cursor, or the code and
// " is not in database". A missing data file is never created: it holds no
// records.
void ShowCoordinates(std::string_view code);

// The program: browser, question, then codes until the answer N. Returns
// the exit status.
int RunHubseek();

}  // namespace codefinder
