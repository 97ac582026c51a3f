/*
 * Carries one flight as comma-zoned text: a route goes out as a route file, comes back as an
 * engine's potential, date text and points, and the engine's results go out as the answer file.
 * WriteDoseAnswer prints what the engine holds, so rates, segment doses and total must be computed
 * first. Both answer writers replace the same file, so the last one to finish decides its content.
 */
#include "dose-engine/route-files.h"

#include "platform/poll.h"

namespace dose {

using platform::TextOutput;

namespace {
// datadump and SUMDOSE.ANS are exchange files, written anew for every flight:
// the rename keeps a reader from half a file, no sync is needed.
constexpr platform::Durability kExchange = platform::Durability::kExchange;
}  // namespace

void WriteRouteDump(std::string_view name, float potential, std::string_view date,
                    const std::vector<RouteDumpPoint>& points) {
  TextOutput out = TextOutput::Open(name, TextOutput::Mode::kReplace, kExchange);
  out.Num(potential).Text(" MV").Zone().Text("Date of flight: ").Text(date).EndLine();
  out.Text("LAT").Zone().Text("LONG").Zone().Text("GCM2").Zone().Text("NAUT. MILES").Zone().Text("MINUTES").EndLine();
  for (const RouteDumpPoint& p : points) {
    out.Num(p.latitude).Zone().Num(p.longitude).Zone().Num(p.depth).Zone().Num(p.distance).Zone().Num(p.minutes).EndLine();
  }
  out.Close();
}

namespace {

// Each call takes the next item, so the statements must keep the column order of WriteRouteDump.
DosePoint ReadPoint(platform::TextInput& in) {
  DosePoint p;
  p.latitude = in.ReadItemNumber();
  p.longitude = in.ReadItemNumber();
  p.depth = in.ReadItemNumber();
  in.ReadItemNumber();  // the distance: the engine does not use it
  p.minutes = in.ReadItemNumber();
  return p;
}

}  // namespace

void ReadRouteDump(platform::TextInput& in, DoseEngine& engine) {
  engine.potential = in.ReadItemNumber();
  engine.dateText = in.ReadItemText();
  in.ReadLine();  // the column titles
  // Drops the points of an earlier read; totalDose, previousRate and monthIndex are left as they
  // were.
  engine.points.clear();
  engine.points.push_back(ReadPoint(in));
  do {
    engine.points.push_back(ReadPoint(in));
  } while (!in.AtEnd());
}

void WriteDoseAnswer(const DoseEngine& engine) {
  TextOutput out = TextOutput::Open(kAnswerFile, TextOutput::Mode::kReplace, kExchange);
  out.Num(engine.totalDose).Text("total microrem").EndLine();
  out.Text("Lat(-S)").Zone().Text("Long(E)").Zone().Text("urem/hr").Zone().Text("gm/sq cm").Zone()
      .Text("dose urem").Zone().Text("minutes").EndLine();
  for (const DosePoint& p : engine.points) {
    platform::PollPoint();
    // Rate goes before depth, unlike the field order of DosePoint, to match the titles above.
    out.Num(p.latitude).Zone().Num(p.longitude).Zone().Num(p.rate).Zone().Num(p.depth).Zone()
        .Num(p.segmentDose).Zone().Num(p.minutes).EndLine();
  }
  out.Close();
}

void WriteAbortAnswer() {
  TextOutput out = TextOutput::Open(kAnswerFile, TextOutput::Mode::kReplace, kExchange);
  out.Num(-99.0f).EndLine();
  out.Close();
}

}  // namespace dose
