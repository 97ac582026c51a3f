// The airports of the demo flights, as the converter writes them: the
// smallest list the demo builder accepts.
#pragma once

namespace demotest {

inline constexpr const char* kDemoFlightAirports =
    "# ident\tgps\tiata\tname\tcity\tlatitude\tlongitude\televation_ft\tscheduled\n"
    "KJFK\tKJFK\tJFK\tJohn F Kennedy International Airport\tNew York\t40.639447\t-73.779317\t13\tyes\n"
    "EGLL\tEGLL\tLHR\tLondon Heathrow Airport\tLondon\t51.4706\t-0.461941\t83\tyes\n"
    "KLAX\tKLAX\tLAX\tLos Angeles International Airport\tLos Angeles\t33.942501\t-118.407997\t125\tyes\n"
    "RJAA\tRJAA\tNRT\tNarita International Airport\tNarita\t35.764702\t140.386002\t141\tyes\n"
    "EDDF\tEDDF\tFRA\tFrankfurt Airport\tFrankfurt am Main\t50.036521\t8.561268\t364\tyes\n"
    "YSSY\tYSSY\tSYD\tSydney Kingsford Smith International Airport\tSydney\t-33.946098\t151.177002\t21\tyes\n"
    "KSFO\tKSFO\tSFO\tSan Francisco International Airport\tSan Francisco\t37.618999\t-122.375\t13\tyes\n";

}  // namespace demotest
