// Cost of reading a language's text table (500 entries, about 30 KB) as a JSON or XML record,
// and of writing it back as JSON: a table is read while the screen is dark between scenes, so
// it should stay well under a frame (goal: below 5 ms each).
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/records_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/records.h"

namespace {

struct LocalTextData {
  std::string key;
  std::string text;
  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("text", text);
  }
};

struct LocalizationText {
  std::vector<LocalTextData> data;
  void Fields(engine::FieldVisitor& v) { v("data", data); }
};

LocalizationText MakeTable() {
  LocalizationText table;
  for (int i = 0; i < 500; ++i) {
    table.data.push_back({"room_" + std::to_string(i) + "_caption",
                          "Time to sleep, little one number " + std::to_string(i)});
  }
  return table;
}

std::string AsXml(const LocalizationText& table) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LocalizationText><data>";
  for (const auto& entry : table.data)
    xml += "<String key=\"" + entry.key + "\" text=\"" + entry.text + "\"/>";
  return xml + "</data></LocalizationText>";
}

void BM_ReadJsonTextTable(benchmark::State& state) {
  const std::string json = engine::JsonRecord::ToJson(MakeTable());
  for (auto _ : state) {
    auto table = engine::JsonRecord::FromJson<LocalizationText>(json);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ReadJsonTextTable)->Unit(benchmark::kMicrosecond);

void BM_ReadXmlTextTable(benchmark::State& state) {
  const std::string xml = AsXml(MakeTable());
  for (auto _ : state) {
    auto table = engine::XmlRecord::FromXml<LocalizationText>(xml);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadXmlTextTable)->Unit(benchmark::kMicrosecond);

void BM_WriteJsonTextTable(benchmark::State& state) {
  const LocalizationText table = MakeTable();
  for (auto _ : state) {
    std::string json = engine::JsonRecord::ToJson(table);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_WriteJsonTextTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
