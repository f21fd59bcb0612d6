// utils.h: small shared helpers on the runtime's values: arrays of values, numbers
// read from texts, text files and app-store links.
//
// An array is a one-dimensional array of values (numbers or texts). "Equal" is the
// value's own equality: numbers compare as numbers, texts as texts, and a number
// never equals a text. Nothing here raises an error or logs but extract_bundle.
// Depends on: platform/core/value.h, platform/io/text_file.h, shell/f_real.h,
// shell/debug_log.h.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "shell/f_real.h"

namespace pc {

using ValueArray = std::vector<rt::Value>;

// 1 when some element equals `v`, else 0.
int in_array(const ValueArray& arr, const rt::Value& v);
// The index of the first element equal to `v`, else -1.
int array_find(const ValueArray& arr, const rt::Value& v);

// A new array of the values in order; with none, an empty array.
template <class... T>
ValueArray array(const T&... values) {
  return ValueArray{rt::Value(values)...};
}

// The elements of `arr` equal to none of `drop`, in their order.
ValueArray array_remVals(const ValueArray& arr, const ValueArray& drop);
template <class... T>
ValueArray array_remVals(const ValueArray& arr, const T&... values) {
  return array_remVals(arr, ValueArray{rt::Value(values)...});
}

// Every element as text (numbers as the runtime prints them), each followed by
// "\r\n"; "" for an empty array.
std::string text_write_lines(const ValueArray& arr);

// Where `v` lies between the bounds a < b: 0 below a, 1 above b, else
// (v - a) / (b - a). Bounds that meet (a == b) give 0 for v up to them, 1 beyond.
double lecf(double a, double b, double v);

// The first line (without its line break) of the file `path` in the app's file
// area, read whole at once; "" when there is no such file or it cannot be read.
std::string read_file(const std::string& path);

// The package name in an app-store link: from the character after the first "=com"
// (the whole link when it has none) up to the first "&" or the end. Logs the tail
// ("CUTTING IPROMO BUNDLE ...") and, when cut at "&", the result.
std::string extract_bundle(const std::string& link);

// A number from any value, 0 on any failure: undefined and "" give 0, a number
// stands, a text keeps its digits and, after each digit (and at the start), the
// first of "+", "-", ".", "e" (not an "e" that opens the text); the rest is
// skipped. What is kept must read as a number ("12,5 kg" 125, "1e-5" 100000).
double safe_real(const rt::Value& v);

}  // namespace pc
