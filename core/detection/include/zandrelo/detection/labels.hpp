// zandrelo/detection/labels.hpp — the placeholder label of every category.
//
// A category has two fixed texts besides its JSON form:
// - its name text, the variant name (`records::name_of(category)`, the same
//   text its JSON form writes): what the rule engine compares as its last
//   tie-break and what a residual-entity leak finding shows;
// - its placeholder label, ASCII capitals and underscores only, never empty,
//   from which placeholders are built: "[" label "_" counter "]" when
//   pseudonymising, "[" label "]" when anonymising.
//
// Several categories share a label: the eight person categories "PERSONA",
// the three address categories "INDIRIZZO", the three telephone categories
// "TELEFONO", e-mail and PEC "EMAIL". A counter kept per label therefore runs
// across all categories of that label. Every other label is the category's
// name in capitals with an underscore before each inner capital.
//
//   placeholder_label(EntityCategory::CartaCredito)   // "CARTA_CREDITO"
//   placeholder_label(EntityCategory::Fax)            // "TELEFONO"
//   placeholder_label(EntityCategory::IndirizzoIp)    // "INDIRIZZO_IP"
//
// Constant data: any thread may call these at any time; nothing allocates.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

// Indexed by the category's index (its declared position).
inline constexpr std::array<std::string_view, records::kEntityCategoryCount> CATEGORY_PLACEHOLDER_LABELS = {
    "PERSONA",                     // Nome
    "PERSONA",                     // Cognome
    "PERSONA",                     // NomeCompleto
    "PERSONA",                     // Eta
    "PERSONA",                     // Genere
    "PERSONA",                     // DataNascita
    "PERSONA",                     // LuogoNascita
    "PERSONA",                     // Nazionalita
    "INDIRIZZO",                   // Indirizzo
    "INDIRIZZO",                   // Via
    "INDIRIZZO",                   // NumeroCivico
    "CAP",                         // Cap
    "CITTA",                       // Citta
    "PROVINCIA",                   // Provincia
    "TELEFONO",                    // Telefono
    "TELEFONO",                    // Cellulare
    "TELEFONO",                    // Fax
    "EMAIL",                       // Email
    "EMAIL",                       // Pec
    "CODICE_FISCALE",              // CodiceFiscale
    "PARTITA_IVA",                 // PartitaIva
    "CODICE_SDI",                  // CodiceSdi
    "REA",                         // Rea
    "TARGA",                       // Targa
    "PATENTE",                     // Patente
    "CARTA_IDENTITA",              // CartaIdentita
    "PASSAPORTO",                  // Passaporto
    "TESSERA_SANITARIA",           // TesseraSanitaria
    "NUMERO_PROTOCOLLO",           // NumeroProtocollo
    "NUMERO_PRATICA",              // NumeroPratica
    "IBAN",                        // Iban
    "CONTO_CORRENTE",              // ContoCorrente
    "CARTA_CREDITO",               // CartaCredito
    "IMPORTO",                     // Importo
    "STIPENDIO",                   // Stipendio
    "REDDITO",                     // Reddito
    "COORDINATE_BANCARIE",         // CoordinateBancarie
    "AZIENDA",                     // Azienda
    "ENTE",                        // Ente
    "DATORE_LAVORO",               // DatoreLavoro
    "CLIENTE",                     // Cliente
    "FORNITORE",                   // Fornitore
    "RUOLO",                       // Ruolo
    "MATRICOLA",                   // Matricola
    "SEDE_AZIENDALE",              // SedeAziendale
    "PATOLOGIA",                   // Patologia
    "DIAGNOSI",                    // Diagnosi
    "FARMACO",                     // Farmaco
    "TRATTAMENTO",                 // Trattamento
    "STRUTTURA_SANITARIA",         // StrutturaSanitaria
    "MEDICO",                      // Medico
    "CARTELLA_CLINICA",            // CartellaClinica
    "INDIRIZZO_IP",                // IndirizzoIp
    "PASSWORD",                    // Password
    "TOKEN",                       // Token
    "API_KEY",                     // ApiKey
    "SECRET",                      // Secret
    "URL_PRIVATO",                 // UrlPrivato
    "HOSTNAME",                    // Hostname
    "IDENTIFICATIVO_DISPOSITIVO",  // IdentificativoDispositivo
    "NUMERO_PROCEDIMENTO",         // NumeroProcedimento
    "NUMERO_SENTENZA",             // NumeroSentenza
    "REPERTORIO",                  // Repertorio
    "RIFERIMENTO_CATASTALE",       // RiferimentoCatastale
    "FOGLIO",                      // Foglio
    "PARTICELLA",                  // Particella
    "SUBALTERNO",                  // Subalterno
    "NUMERO_CONTRATTO",            // NumeroContratto
};

namespace detail {
// A label, an underscore and a counter must always form a plain placeholder,
// the form the leak check accepts.
constexpr bool labels_are_capitals_and_underscores() {
  for (std::string_view label : CATEGORY_PLACEHOLDER_LABELS) {
    if (label.empty()) return false;
    for (char c : label)
      if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::labels_are_capitals_and_underscores());

constexpr std::string_view placeholder_label(records::EntityCategory category) {
  return CATEGORY_PLACEHOLDER_LABELS[static_cast<std::size_t>(category)];
}

}  // namespace zandrelo::detection
