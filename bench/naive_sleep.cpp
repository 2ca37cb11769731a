// The machine's own sleeping, as the yardstick of the tick pace: the lateness
// of waits of a given length made the naive way (poll() with a timeout in whole
// milliseconds).
// Usage: naive_sleep <ms> <count>   prints key=value figures in ms
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <typename Sleep>
std::vector<double> Lateness(int ms, int count, Sleep sleep) {
  std::vector<double> late;
  for (int i = 0; i < count; ++i) {
    double start = NowMs();
    sleep(ms);
    late.push_back(NowMs() - start - ms);
  }
  std::sort(late.begin(), late.end());
  return late;
}

double At(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
}

void Report(const char* name, const std::vector<double>& late) {
  std::printf("%s_median=%.3f %s_p99=%.3f %s_max=%.3f ", name, At(late, 0.5), name, At(late, 0.99), name,
              late.back());
}

}  // namespace

int main(int argc, char** argv) {
  int ms = argc > 1 ? std::atoi(argv[1]) : 4;
  int count = argc > 2 ? std::atoi(argv[2]) : 500;
  Report("poll", Lateness(ms, count, [](int m) { poll(nullptr, 0, m); }));
  std::printf("\n");
}
