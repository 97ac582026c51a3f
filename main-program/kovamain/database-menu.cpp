#include "main-program/kovamain/database-menu.h"

namespace kovamain {

void DatabaseMenu() {}

void AddPotential() {}

}  // namespace kovamain
