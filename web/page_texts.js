// The page's own words, German and English, and its language, 'de' or 'en',
// for its words and the game's: the address's ?lang= when it names one of
// them, else the one last chosen with the page's switch (kept in the
// browser's local storage), else German, the game's own; <html lang> is set
// to it as the page loads. zirbelotText(id, ...) gives the text `id` in the
// page's language, each {n} replaced by the n-th value after the id.
var zirbelotTexts = {
  de: {
    loading: 'ZIRBELOT wird geladen …',
    notLoaded: 'Das Spiel ließ sich nicht laden: {0} kam nicht an oder ist beschädigt. Bitte die Seite neu laden.',
    stopped: 'Das Spiel ist mit einem Fehler stehen geblieben. Bitte die Seite neu laden.',
    noStorage: 'Dieser Browser gibt der Seite keinen Speicher: das Spiel läuft, sichert aber nichts; ' +
      'die Ehrenlisten gelten nur, bis die Seite geschlossen wird (mit „ZIRBELOT.DAT speichern“ nimmt man sie mit).',
    storageFull: 'Der Browser speichert nichts mehr: das Spiel kann nicht sichern.',
    noFileYet: 'Es gibt noch keine Datei.',
    notStored: 'Die Datei konnte nicht gespeichert werden.',
    refused: '„{0}“ ist keine Datei von ZIRBELOT: sie wurde nicht geladen, die gespeicherten Listen bleiben, wie sie sind.',
    unreadable: '„{0}“ ließ sich nicht lesen: die gespeicherten Listen bleiben, wie sie sind.',
    backup: 'Sicherung der vorigen Datei: {0} Bytes, {1}',
    download: 'ZIRBELOT.DAT speichern',
    load: 'ZIRBELOT.DAT laden',
    backupDownload: 'Sicherung speichern',
    backupRemove: 'Sicherung löschen',
    newGame: 'Neues Spiel',
    about: 'ZIRBELOT: bis zu drei Würmer an einer Tastatur kriechen über ein ummauertes Feld, fressen Zahlen ' +
      'und rammen keine Spur.',
    help: 'Hilfe',
    otherLanguage: 'English',
    streamEnded: 'Der Spielstrom ist zu Ende.',
    serverLost: 'Der Server des Spiels ist nicht zu erreichen: die Seite versucht es weiter …',
  },
  en: {
    loading: 'Loading ZIRBELOT …',
    notLoaded: 'The game could not be loaded: {0} did not arrive or is damaged. Please reload the page.',
    stopped: 'The game stopped with an error. Please reload the page.',
    noStorage: 'This browser gives the page no storage: the game is played without saving; ' +
      'the honour lists last only until the page is closed ("Save ZIRBELOT.DAT" takes them along).',
    storageFull: 'The browser stores no more: the game cannot save.',
    noFileYet: 'There is no data file yet.',
    notStored: 'The file could not be stored.',
    refused: '"{0}" is not a data file of ZIRBELOT: it was not loaded, the stored lists stay as they are.',
    unreadable: '"{0}" could not be read: the stored lists stay as they are.',
    backup: 'Backup of the previous file: {0} bytes, {1}',
    download: 'Save ZIRBELOT.DAT',
    load: 'Load ZIRBELOT.DAT',
    backupDownload: 'Save backup',
    backupRemove: 'Remove backup',
    newGame: 'New game',
    about: 'ZIRBELOT: up to three worms at one keyboard crawl over a walled field, eat numbers and never ' +
      'hit a trail.',
    help: 'Help',
    otherLanguage: 'Deutsch',
    streamEnded: 'The game stream has ended.',
    serverLost: 'The game\'s server cannot be reached: the page keeps trying …',
  },
};

var zirbelotLanguageKept = 'zirbelot.language';

function zirbelotSpeaks(language) {
  return Object.prototype.hasOwnProperty.call(zirbelotTexts, language);
}

function zirbelotLanguage() {
  var asked = new URLSearchParams(location.search).get('lang');
  if (zirbelotSpeaks(asked)) return asked;
  var kept = null;
  try {
    kept = localStorage.getItem(zirbelotLanguageKept);
  } catch (e) {
    // Storage refused: the address or German.
  }
  return zirbelotSpeaks(kept) ? kept : 'de';
}

// Keeps a language chosen with the switch for the next visits.
function zirbelotKeepLanguage(language) {
  try {
    localStorage.setItem(zirbelotLanguageKept, language);
  } catch (e) {
    // Not kept: this visit only.
  }
}

function zirbelotText(id) {
  var values = Array.prototype.slice.call(arguments, 1);
  return zirbelotTexts[zirbelotLanguage()][id].replace(/\{(\d)\}/g, function (all, n) { return String(values[n]); });
}

document.documentElement.lang = zirbelotLanguage();
