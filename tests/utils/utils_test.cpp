// The shared helpers on values, arrays, texts, files and store links, as one table
// run inside the headless game (read_file reads its file area, extract_bundle
// writes the game's debug log).
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "harness.h"
#include "shell/utils.h"

namespace {

using pc::ValueArray;
using Result = std::variant<rt::Value, ValueArray>;

// Both sides of a failed row go through text here only for the message. An array is spread over
// several lines, since text_write_lines ends each element with a line break: {"1", 2.5} comes out
// as "[1", "2.50" and "]". The number 1 and the text "1" look the same in it, so a mismatch in
// type alone can't be read from the message.
std::string show(const Result& r) {
  // get_if answers null instead of throwing when the Result holds an array, so the std::get below
  // is reached only with a ValueArray inside.
  if (const auto* v = std::get_if<rt::Value>(&r)) return v->to_text();
  return "[" + pc::text_write_lines(std::get<ValueArray>(r)) + "]";
}

TEST(Utils, EveryHelperOnItsCases) {
  // The harness has to outlive the whole table, because read_file and the log checks at the end
  // need it running. two_lines.txt mixes both kinds of line end, so a first line returned with its
  // "\r" would fail. empty.txt exists and none.txt doesn't, yet both are expected to read as "".
  test::Harness h({.bare = true,
                   .files = {{"two_lines.txt", "first line\r\nsecond\n"},
                             {"one_line.txt", "only"},
                             {"empty.txt", ""}}});
  // Number 1 stands at both ends and text "1" between them, so one array tells several mistakes
  // apart. Finding 1 must give 0, not 4; finding "1" must give 1; removing 1 and "b" drops indexes
  // 0, 3 and 4 and leaves {"1", 2.5}.
  const ValueArray mixed = pc::array(1, "1", 2.5, "b", 1);
  // The call is kept as a function so that it runs in the loop below, not while the table is
  // built. Two variants are equal only when they hold the same alternative, so an array never
  // passes for a single value.
  struct Case {
    const char* what;
    std::function<Result()> run;
    Result want;
  };
  // Some rows capture `mixed` by reference, so it must be declared before the table and live as
  // long.
  const Case cases[] = {
      // Arrays: a number never equals its text.
      {"in_array found", [&] { return rt::Value(pc::in_array(mixed, 2.5)); }, rt::Value(1)},
      {"in_array text is no number", [&] { return rt::Value(pc::in_array(pc::array(1, 2), "1")); }, rt::Value(0)},
      {"in_array empty", [] { return rt::Value(pc::in_array({}, 0)); }, rt::Value(0)},
      {"array_find first of two", [&] { return rt::Value(pc::array_find(mixed, 1)); }, rt::Value(0)},
      {"array_find text", [&] { return rt::Value(pc::array_find(mixed, "1")); }, rt::Value(1)},
      {"array_find empty", [] { return rt::Value(pc::array_find({}, "x")); }, rt::Value(-1)},
      {"array in order", [] { return pc::array("a", 2, 3.5); }, ValueArray{"a", 2, 3.5}},
      {"array of nothing", [] { return pc::array(); }, ValueArray{}},
      {"array_remVals drops every equal one", [&] { return pc::array_remVals(mixed, 1, "b"); },
       ValueArray{"1", 2.5}},
      {"array_remVals alone", [&] { return pc::array_remVals(mixed); }, mixed},
      {"text_write_lines", [] { return rt::Value(pc::text_write_lines(pc::array("a", 2, 0.5))); },
       rt::Value("a\r\n2\r\n0.50\r\n")},
      {"text_write_lines empty", [] { return rt::Value(pc::text_write_lines({})); }, rt::Value("")},
      // lecf, with meeting bounds answering 0, not NaN.
      {"lecf inside", [] { return rt::Value(pc::lecf(0, 10, 5)); }, rt::Value(0.5)},
      {"lecf below", [] { return rt::Value(pc::lecf(0, 10, -1)); }, rt::Value(0)},
      {"lecf above", [] { return rt::Value(pc::lecf(0, 10, 11)); }, rt::Value(1)},
      {"lecf(a, a, a)", [] { return rt::Value(pc::lecf(3, 3, 3)); }, rt::Value(0)},
      {"lecf(a, a, above)", [] { return rt::Value(pc::lecf(3, 3, 4)); }, rt::Value(1)},
      // read_file: the first line of a file of the file area.
      {"read_file first line", [] { return rt::Value(pc::read_file("two_lines.txt")); }, rt::Value("first line")},
      {"read_file no line break", [] { return rt::Value(pc::read_file("one_line.txt")); }, rt::Value("only")},
      {"read_file empty", [] { return rt::Value(pc::read_file("empty.txt")); }, rt::Value("")},
      {"read_file missing", [] { return rt::Value(pc::read_file("none.txt")); }, rt::Value("")},
      {"read_file outside the area", [] { return rt::Value(pc::read_file("../two_lines.txt")); }, rt::Value("")},
      // extract_bundle.
      {"extract_bundle store link",
       [] { return rt::Value(pc::extract_bundle("https://play.example/details?id=com.example.app&hl=en")); },
       rt::Value("com.example.app")},
      {"extract_bundle to the end", [] { return rt::Value(pc::extract_bundle("x?id=com.a.b")); },
       rt::Value("com.a.b")},
      {"extract_bundle no =com", [] { return rt::Value(pc::extract_bundle("market://app")); },
       rt::Value("market://app")},
      {"extract_bundle no =com, cut", [] { return rt::Value(pc::extract_bundle("a?b=1&c=2")); },
       rt::Value("a?b=1")},
      // safe_real.
      {"safe_real units and comma", [] { return rt::Value(pc::safe_real("12,5 kg")); }, rt::Value(125)},
      {"safe_real double minus", [] { return rt::Value(pc::safe_real("--5")); }, rt::Value(-5)},
      {"safe_real leading e", [] { return rt::Value(pc::safe_real("e5")); }, rt::Value(5)},
      {"safe_real exponent sign dropped", [] { return rt::Value(pc::safe_real("1e-5")); }, rt::Value(100000)},
      {"safe_real two points", [] { return rt::Value(pc::safe_real("1.2.3")); }, rt::Value(0)},
      {"safe_real letters", [] { return rt::Value(pc::safe_real("abc")); }, rt::Value(0)},
      {"safe_real empty", [] { return rt::Value(pc::safe_real("")); }, rt::Value(0)},
      {"safe_real undefined", [] { return rt::Value(pc::safe_real(rt::Value{})); }, rt::Value(0)},
      {"safe_real number", [] { return rt::Value(pc::safe_real(-2.25)); }, rt::Value(-2.25)},
      {"safe_real overflow", [] { return rt::Value(pc::safe_real("1e999")); }, rt::Value(0)},
      // f_real.
      {"f_real blank inside", [] { return rt::Value(pc::f_real("1 024")); }, rt::Value(1024)},
      {"f_real empty", [] { return rt::Value(pc::f_real("")); }, rt::Value(0)},
      {"f_real no digit", [] { return rt::Value(pc::f_real("n/a")); }, rt::Value(0)},
      {"f_real undefined", [] { return rt::Value(pc::f_real(rt::Value{})); }, rt::Value(0)},
  };
  // EXPECT_EQ doesn't stop the test, so one run reports every failing row, named by its `what`.
  // The streamed part is evaluated only on failure; the helper is then called a second time for
  // the message, so a row must give the same answer twice.
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.want) << c.what << ": got " << show(c.run());

  // extract_bundle tells the debug log what it cut.
  EXPECT_TRUE(h.logged("CUTTING IPROMO BUNDLE com.example.app&hl=en"));
  // Written by the store link row: the text after "id=" is logged first with its "&hl=en", then
  // again once the part from "&" on is gone. The row must have run before this check.
  EXPECT_TRUE(h.logged("CURRENT FINAL BUNDLE =com.example.app"));
  EXPECT_TRUE(h.logged("CUTTING IPROMO BUNDLE market://app"));
}

}  // namespace
