/*
 * Stores a program name as one line.
 */
#include "main-program/goback.h"

#include <string>

#include "platform/files.h"

namespace mainprog {

void WriteGoback(std::string_view program) {
  // An empty name still writes CR LF.
  platform::RewriteFile(kGobackFile, std::string(program) + "\r\n");
}

}  // namespace mainprog
