/*
 * Finds an age-gate label by role and language code and returns a reference into a constant table.
 * lang_index turns the code into a column, and a linear search turns the role into a row. The
 * reference stays valid while the program runs, so callers need not copy the text.
 */
#include "services/age_gate_texts.h"

#include <array>
#include <cstddef>

namespace pc {

namespace {

// A new language needs this count raised, a code in langs and a text at the same position in each
// row. A row with too few texts still compiles and leaves the last ones empty.
constexpr std::size_t lang_count = 7;
const std::array<const char*, lang_count> langs = {"en", "de", "es", "fr", "it", "pl", "pt"};

struct Row {
  AgeText role;
  std::array<std::string, lang_count> text;  // in the order of `langs`
};

// The explanation is two sentences to the parent: each fits three lines at size 30
// in 800 pixels.
const Row rows[] = {
    {AgeText::explanation,
     {"Before the little ones start to play, a grown-up needs to choose the right settings. "
      "Please select your year of birth to confirm that you are an adult.",
      "Bevor die Kleinen spielen, muss ein Erwachsener alles einrichten. "
      "Bitte wählen Sie Ihr Geburtsjahr, um zu bestätigen, dass Sie erwachsen sind.",
      "Antes de que los pequeños jueguen, un adulto debe elegir los ajustes adecuados. "
      "Por favor, seleccione su año de nacimiento para confirmar que es adulto.",
      "Avant que les petits ne jouent, un adulte doit choisir les bons réglages. "
      "Merci d'indiquer votre année de naissance pour confirmer que vous êtes adulte.",
      "Prima che i piccoli giochino, un adulto deve scegliere le impostazioni giuste. "
      "Per favore, selezioni il suo anno di nascita per confermare di essere adulto.",
      "Zanim maluchy zaczną grać, dorosły musi wybrać odpowiednie ustawienia. "
      "Prosimy wybrać swój rok urodzenia, aby potwierdzić pełnoletność.",
      "Antes de os pequenos jogarem, um adulto deve escolher os ajustes certos. "
      "Por favor, selecione o seu ano de nascimento para confirmar que é adulto."}},
    {AgeText::confirm,
     {"Confirm", "Bestätigen", "Confirmar", "Confirmer", "Conferma", "Potwierdź", "Confirmar"}},
    {AgeText::privacy,
     {"Privacy policy", "Datenschutzerklärung", "Políticas de privacidad", "Politique de confidentialité",
      "Informativa privacy", "Polityka prywatności", "Política de privacidade"}},
    {AgeText::year, {"Year", "Jahr", "Año", "Année", "Anno", "Rok", "Ano"}},
    {AgeText::ok, {"OK", "OK", "OK", "D'accord", "OK", "OK", "OK"}},
    {AgeText::cancel, {"Cancel", "Abbrechen", "Cancelar", "Annuler", "Annulla", "Anuluj", "Cancelar"}},
};

// The match is exact and case-sensitive: "pt" gives 6, while "PT" and "pt-BR" both give 0.
std::size_t lang_index(const std::string& lang) {
  for (std::size_t i = 0; i < lang_count; ++i)
    if (lang == langs[i]) return i;
  return 0;  // English
}

}  // namespace

const std::string& age_gate_text(AgeText role, const std::string& lang) {
  for (const Row& r : rows)
    if (r.role == role) return r.text[lang_index(lang)];
  // Reached only by a role without a row; the six present roles each have one. A new role without
  // a row would show the English explanation.
  return rows[0].text[0];
}

}  // namespace pc
