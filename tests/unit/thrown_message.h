// The message a call throws as std::runtime_error ("" when it returns), for table-driven tests.
#pragma once

#include <stdexcept>
#include <string>

template <class Call>
std::string thrown_message(Call call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}
