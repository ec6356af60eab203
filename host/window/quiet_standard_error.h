#pragma once

namespace korvik {

// Keeps standard error off the user's terminal while it lives: the
// libraries SDL tries one after the other (display servers, sound back ends)
// report on it what is only a missing device here, and SDL's own error
// string says what failed when that matters.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace korvik
