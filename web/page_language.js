// The page's language, 'de' or 'en', for its own words and the game's: the
// address's ?lang= when it names one of them, else the one last chosen with
// the page's switch (kept in the browser's local storage), else German, the
// game's own. <html lang> is set to it as the page loads.
var ZIRBELOT_LANGUAGES = ['de', 'en'];
var ZIRBELOT_LANGUAGE_KEPT = 'zirbelot.language';

function zirbelotLanguage() {
  var asked = new URLSearchParams(location.search).get('lang');
  if (ZIRBELOT_LANGUAGES.indexOf(asked) >= 0) return asked;
  var kept = null;
  try {
    kept = localStorage.getItem(ZIRBELOT_LANGUAGE_KEPT);
  } catch (e) {
    // Storage refused: the address or German.
  }
  return ZIRBELOT_LANGUAGES.indexOf(kept) >= 0 ? kept : 'de';
}

// Keeps a language chosen with the switch for the next visits.
function zirbelotKeepLanguage(language) {
  try {
    localStorage.setItem(ZIRBELOT_LANGUAGE_KEPT, language);
  } catch (e) {
    // Not kept: this visit only.
  }
}

document.documentElement.lang = zirbelotLanguage();
