/*
 * Holds the app's on-screen texts in seventeen languages and finds one by key and language code. A
 * lookup takes the key's row from a constant table, then turns the code into a column by its
 * position in language_codes, so that list and every row must keep the same order. An unknown key
 * gives a fixed message and an unknown code gives English, so a lookup has no error result to
 * check. The texts are handed out by reference and stay unchanged while the program runs.
 */
#include "text/get_text.h"

#include <array>
#include <map>

#include "text/lang_state.h"

namespace pc {
namespace {

// Entries in the order of language_codes: en ar zh ru es pt fr de hi id it pl th tr vi fa uk.
using Row = std::array<std::string, 17>;

// The map is a local static, so it is built once, on the first call, and is ready even for a
// caller that runs during static initialisation.
const std::map<std::string, Row>& table() {
  // A row is filled by position and the compiler rejects only an eighteenth string. With one left
  // out, the later ones move up: without its Chinese entry, "play" would answer "Играть" for zh
  // and an empty string for uk. A forgotten comma does the same, because adjacent literals join
  // into one. If a key is entered twice, the map keeps the first row.
  static const std::map<std::string, Row> t = {
      {"exit",
       {"Press again to exit", "اضغط مرة أخرى للخروج", "再按一次退出", "Нажмите ещё раз, чтобы выйти",
        "Pulsa otra vez para salir", "Toque de novo para sair", "Appuyez encore pour quitter",
        "Zum Beenden noch einmal tippen", "बाहर निकलने के लिए फिर से दबाएँ", "Tekan sekali lagi untuk keluar",
        "Premi di nuovo per uscire", "Naciśnij ponownie, aby wyjść", "กดอีกครั้งเพื่อออก",
        "Çıkmak için tekrar dokunun", "Nhấn lần nữa để thoát", "برای خروج دوباره ضربه بزنید",
        "Натисніть ще раз, щоб вийти"}},
      {"play",
       {"Play", "العب", "开始玩", "Играть", "Jugar", "Jogar", "Jouer", "Spielen", "खेलें", "Main", "Gioca",
        "Graj", "เล่น", "Oyna", "Chơi", "بازی کن", "Грати"}},
      {"upd_washing",
       {"Update: Washing mini-game", "تحديث: لعبة الغسيل المصغّرة", "更新：洗车小游戏",
        "Обновление: мини-игра «Мойка»", "Novedad: minijuego de lavado", "Novidade: minijogo de lavagem",
        "Nouveau : mini-jeu de lavage", "Neu: Minispiel Waschanlage", "अपडेट: धुलाई मिनी-गेम",
        "Pembaruan: mini-game cuci mobil", "Novità: minigioco del lavaggio", "Nowość: minigra Myjnia",
        "อัปเดต: มินิเกมล้างรถ", "Güncelleme: Yıkama mini oyunu", "Cập nhật: trò chơi nhỏ Rửa xe",
        "به‌روزرسانی: مینی‌بازی شست‌وشو", "Оновлення: мінігра «Мийка»"}},
      {"settings",
       {"Settings", "الإعدادات", "设置", "Настройки", "Ajustes", "Configurações", "Réglages", "Einstellungen",
        "सेटिंग्स", "Pengaturan", "Impostazioni", "Ustawienia", "การตั้งค่า", "Ayarlar", "Cài đặt", "تنظیمات",
        "Налаштування"}},
      {"sound",
       {"Sound", "الصوت", "音效", "Звук", "Sonido", "Som", "Son", "Ton", "आवाज़", "Suara", "Suono", "Dźwięk",
        "เสียง", "Ses", "Âm thanh", "صدا", "Звук"}},
      {"music",
       {"Music", "الموسيقى", "音乐", "Музыка", "Música", "Música", "Musique", "Musik", "संगीत", "Musik",
        "Musica", "Muzyka", "เพลง", "Müzik", "Nhạc", "موسیقی", "Музика"}},
      {"privacy",
       {"Privacy Policy", "سياسة الخصوصية", "隐私政策", "Политика конфиденциальности", "Política de privacidad",
        "Política de privacidade", "Politique de confidentialité", "Datenschutzerklärung", "गोपनीयता नीति",
        "Kebijakan Privasi", "Informativa sulla privacy", "Polityka prywatności", "นโยบายความเป็นส่วนตัว",
        "Gizlilik Politikası", "Chính sách quyền riêng tư", "سیاست حفظ حریم خصوصی",
        "Політика конфіденційності"}},
      {"terms",
       {"Terms of use", "شروط الاستخدام", "使用条款", "Условия использования", "Términos de uso",
        "Termos de uso", "Conditions d’utilisation", "Nutzungsbedingungen", "उपयोग की शर्तें",
        "Ketentuan Penggunaan", "Termini d’uso", "Warunki korzystania", "ข้อกำหนดการใช้งาน",
        "Kullanım Koşulları", "Điều khoản sử dụng", "شرایط استفاده", "Умови використання"}},
      // Each language's own name, in its own script.
      {"language",
       {"English", "العربية", "中文", "Русский", "Español", "Português", "Français", "Deutsch", "हिन्दी",
        "Bahasa Indonesia", "Italiano", "Polski", "ไทย", "Türkçe", "Tiếng Việt", "فارسی", "Українська"}},
      {"another_games",
       {"Other games", "ألعاب أخرى", "其他游戏", "Другие игры", "Otros juegos", "Outros jogos", "Autres jeux",
        "Weitere Spiele", "और गेम", "Game lainnya", "Altri giochi", "Inne gry", "เกมอื่นๆ", "Diğer oyunlar",
        "Trò chơi khác", "بازی‌های دیگر", "Інші ігри"}},
      {"no_internet",
       {"Oops. No internet connection!", "عذرًا! لا يوجد اتصال بالإنترنت!", "哎呀！没有网络连接！",
        "Ой! Нет подключения к интернету!", "¡Vaya! No hay conexión a internet.",
        "Ops! Sem conexão com a internet!", "Oups ! Pas de connexion Internet !",
        "Hoppla! Keine Internetverbindung!", "ओह! इंटरनेट कनेक्शन नहीं है!", "Ups! Tidak ada koneksi internet!",
        "Ops! Nessuna connessione a Internet!", "Ups! Brak połączenia z internetem!",
        "อุ๊ย! ไม่มีการเชื่อมต่ออินเทอร์เน็ต", "Hay aksi! İnternet bağlantısı yok!",
        "Ôi! Không có kết nối Internet!", "اوه! اتصال اینترنت برقرار نیست!",
        "Ой! Немає з’єднання з інтернетом!"}},
      {"resource_loading",
       {"Downloading...", "جارٍ التنزيل...", "正在下载...", "Загрузка...", "Descargando...", "Baixando...",
        "Téléchargement...", "Wird geladen...", "डाउनलोड हो रहा है...", "Mengunduh...", "Download in corso...",
        "Pobieranie...", "กำลังดาวน์โหลด...", "İndiriliyor...", "Đang tải xuống...", "در حال دانلود...",
        "Завантаження..."}},
      {"try_again",
       {"Retry", "إعادة المحاولة", "重试", "Повторить", "Reintentar", "Tentar de novo", "Réessayer",
        "Nochmal versuchen", "फिर से कोशिश करें", "Coba lagi", "Riprova", "Spróbuj ponownie", "ลองอีกครั้ง",
        "Tekrar dene", "Thử lại", "تلاش دوباره", "Повторити"}},
      {"play_en",
       {"Play English", "العب بالإنجليزية", "用英语玩", "Играть на английском", "Jugar en inglés",
        "Jogar em inglês", "Jouer en anglais", "Auf Englisch spielen", "अंग्रेज़ी में खेलें",
        "Main dalam bahasa Inggris", "Gioca in inglese", "Graj po angielsku", "เล่นภาษาอังกฤษ",
        "İngilizce oyna", "Chơi bằng tiếng Anh", "بازی به انگلیسی", "Грати англійською"}},
      {"change_lang",
       {"Download other language", "تنزيل لغة أخرى", "下载其他语言", "Скачать другой язык",
        "Descargar otro idioma", "Baixar outro idioma", "Télécharger une autre langue",
        "Andere Sprache laden", "दूसरी भाषा डाउनलोड करें", "Unduh bahasa lain", "Scarica un’altra lingua",
        "Pobierz inny język", "ดาวน์โหลดภาษาอื่น", "Başka bir dil indir", "Tải ngôn ngữ khác",
        "دانلود زبان دیگر", "Завантажити іншу мову"}},
  };
  return t;
}

// Index of a code's entry; 0 (English) for "en" and every code the table lacks.
size_t entry_of(const std::string& lang) {
  // Starts at 1 because 0 is also the fallback: "ru" stops at 3, while "en" runs through the list
  // and gets 0 from the end. The result indexes a Row directly, so language_codes must not grow
  // beyond 17 codes unless Row and all its entries grow too.
  for (size_t i = 1; i < language_codes.size(); ++i)
    if (language_codes[i] == lang) return i;
  // The comparison is exact, so "RU" or "ru-RU" ends here and shows English rather than Russian.
  return 0;
}

}  // namespace

// current_mod is read on each call. A caller that keeps the returned reference still has the
// former language's text after a switch and must ask again.
const std::string& get_text(const std::string& key) { return get_text(key, current_mod); }

// For "play" and "de" the row is found by key, entry_of gives 7, and the eighth string, "Spielen",
// is returned. The reference points into static storage, so it doesn't depend on the arguments'
// lifetime.
const std::string& get_text(const std::string& key, const std::string& lang) {
  // Static because it is returned by reference; an ordinary local would be gone by the time the
  // caller reads it. It is the same text for every language.
  static const std::string missing = "String name not finded!";
  // find leaves the table as it is; operator[] would add an empty row for an unknown key and
  // doesn't compile on a const map.
  auto it = table().find(key);
  if (it == table().end()) return missing;
  return it->second[entry_of(lang)];
}

// The keys come in the map's sorted order, not the order they are written in above:
// "another_games", "change_lang", "exit" and so on, each once. The vector is a copy that the
// caller may change freely.
std::vector<std::string> text_keys() {
  std::vector<std::string> keys;
  for (const auto& [k, row] : table()) keys.push_back(k);
  return keys;
}

}  // namespace pc
