// Record shapes the record fuzzers read: the text-table shape and one with every kind of field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/records.h"

namespace fuzzing {

struct Entry {
  std::string key;
  std::string text;
  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("text", text);
  }
};

struct LocalizationText {
  std::vector<Entry> data;
  void Fields(engine::FieldVisitor& v) { v("data", data); }
};

struct Everything {
  int id = 0;
  std::int64_t time = 0;
  unsigned char small = 0;
  float volume = 0;
  double share = 0;
  bool flag = false;
  std::string title;
  engine::Vector3 where;
  engine::Color tint;
  engine::Quaternion turn;
  Entry entry;
  std::vector<int> counts;
  std::vector<std::vector<std::string>> grid;
  std::vector<Entry> entries;
  void Fields(engine::FieldVisitor& v) {
    v("id", id);
    v("time", time);
    v("small", small);
    v("volume", volume);
    v("share", share);
    v("flag", flag);
    v("title", title);
    v("where", where);
    v("tint", tint);
    v("turn", turn);
    v("entry", entry);
    v("counts", counts);
    v("grid", grid);
    v("entries", entries);
  }
};

// Log lines are expected (every bad input makes one); printing and stack traces are not.
inline void Quiet() {
  static const bool once = [] {
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetStackTraceFor(engine::LogType::Error, false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzzing
