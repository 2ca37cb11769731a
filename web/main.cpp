// Starts the game in the browser. The page passes the game's parameter as the
// program's argument and the language as ZIRBELOT_LANG (from ?param= and
// ?lang= of its address); when the game ends, the page offers a new one.
// The parameter 43 asks for the VGA's 350-line mode, whose 8 x 8 font gives
// 43 rows; every other start has the 50 rows of the 400-line mode.
#include <exception>
#include <string>
#include <vector>

#include "frame/game_records.h"
#include "frame/language_setting.h"
#include "frame/parameter.h"
#include "platform/settings.h"
#include "platform/web/page.h"
#include "platform/web/web_backend.h"

namespace {

constexpr int kExitFailure = 1;

void Say(const std::string& message) {
  const std::string line = "zirbelot: " + message + "\n";
  page_host_text(line.data(), static_cast<int>(line.size()));
}

int Play(std::vector<std::string> params) {
  try {
    pc::SeedSetting();  // checked now, taken when the game asks for its seed
    zirbelot::ChooseLanguage();
    pc::web::WebBackend backend(zirbelot::SmallFontRows(params));
    return zirbelot::RunGame(backend, std::move(params)).code;
  } catch (const pc::BadSetting& bad) {
    Say(bad.what());
    return pc::kExitBadSetting;
  } catch (const std::exception& failure) {
    Say(failure.what());
    return kExitFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Play(std::vector<std::string>(argv + 1, argv + argc));
  page_ended(code);
  return code;
}
