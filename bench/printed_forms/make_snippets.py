#!/usr/bin/env python3
"""Writes snippets.txt: Italian letters, contracts, chat messages and invoices
holding identifiers in their printed and disguised forms, and near misses
(amounts, dates, years, reference numbers), each with the findings expected.
Check digits are computed, so every identifier meant to be found is valid.
Fixed seed: the same file on every run.

Format: a snippet starts with "=== name"; its text follows (\\n and \\t as
written, \\uXXXX and \\UXXXXXXXX for characters that do not show); each
"> Category value" line is one expected entity of the rules."""
import random

R = random.Random(1717)
ODD = [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
MONTHS = "ABCDEHLMPRST"
OMO = "LMNPQRSTUV"


def cf_check(c15):
    s = 0
    for i, c in enumerate(c15):
        k = ord(c) - 48 if c.isdigit() else ord(c) - 65
        s += ODD[k] if i % 2 == 0 else k
    return LETTERS[s % 26]


def codice_fiscale(omocodia=0):
    cons = "BCDFGLMNPRSTVZ"
    code = "".join(R.choice(cons) for _ in range(3)) + "".join(R.choice(cons + "AEIOU") for _ in range(3))
    code += "%02d" % R.randint(40, 99) + R.choice(MONTHS) + "%02d" % R.choice(list(range(1, 29)) + list(range(41, 69)))
    code += R.choice("ABCDEFGHILM") + "%03d" % R.randint(1, 999)
    places = [6, 7, 9, 10, 12, 13, 14]
    chars = list(code)
    for p in places[::-1][:omocodia]:
        chars[p] = OMO[int(chars[p])]
    code = "".join(chars)
    return code + cf_check(code)


def iban():
    bban = R.choice(LETTERS) + "%05d" % R.randint(1000, 99999) + "%05d" % R.randint(1000, 99999)
    bban += "".join(R.choice("0123456789") for _ in range(12))
    digits = "".join(str(int(ch, 36)) for ch in bban + "IT00")
    return "IT%02d" % (98 - int(digits) % 97) + bban


def luhn_ok(s):
    d = [int(c) for c in s if c.isdigit()]
    t = 0
    for i, x in enumerate(reversed(d)):
        if i % 2 == 1:
            x *= 2
            if x > 9:
                x -= 9
        t += x
    return t % 10 == 0


def card(prefix, length):
    body = prefix + "".join(R.choice("0123456789") for _ in range(length - len(prefix) - 1))
    for c in "0123456789":
        if luhn_ok(body + c):
            return body + c


def bad_card(prefix, length):
    c = card(prefix, length)
    return c[:-1] + str((int(c[-1]) + 1) % 10)


def partita_iva():
    d = [R.randint(0, 9) for _ in range(10)]
    s = 0
    for i, x in enumerate(d):
        if i % 2 == 1:
            x *= 2
            if x > 9:
                x -= 9
        s += x
    return "".join(map(str, d)) + str((10 - s % 10) % 10)


def groups(s, sizes, sep=" "):
    out, i = [], 0
    for n in sizes:
        out.append(s[i:i + n])
        i += n
    return sep.join(out)


def iban_grouped(code, sep=" "):
    return sep.join(code[i:i + 4] for i in range(0, 27, 4))


def cf_grouped(code):
    return groups(code, [3, 3, 5, 5])


def wrong_iban(code):
    return code[:2] + "%02d" % ((int(code[2:4]) + 1) % 100) + code[4:]


def wrong_cf(code):
    last = LETTERS[(LETTERS.index(code[-1]) + 1) % 26]
    return code[:-1] + last


SNIPPETS = []


def add(name, text, *expected):
    SNIPPETS.append((name, text, expected))


NAMES = ["Mario Rossi", "Giulia Bianchi", "Luca Esposito", "Francesca Ferrari", "Paolo Romano", "Chiara Colombo",
         "Marco Ricci", "Sara Marino", "Andrea Greco", "Elena Bruno"]
CITIES = [("00144", "Roma"), ("20121", "Milano"), ("80133", "Napoli"), ("10121", "Torino"), ("50123", "Firenze"),
          ("40121", "Bologna"), ("34121", "Trieste"), ("90133", "Palermo")]

for k in range(6):
    n = R.choice(NAMES)
    cap, city = R.choice(CITIES)
    code = iban()
    cf = codice_fiscale()
    sep = [" ", " ", "-", "\\u00A0"][k % 4]
    printed = iban_grouped(code, sep)
    value = printed.replace("\\u00A0", "\u00A0")
    add("lettera_bonifico_%d" % k,
        "Gentile %s,\\nle confermo che il rimborso di € 1.250,00 sarà accreditato sul conto intestato a lei,\\n"
        "IBAN %s, entro 30 giorni dalla data della presente.\\nCodice fiscale: %s\\nVia Garibaldi 12, %s %s\\n"
        "Cordiali saluti" % (n, printed, cf_grouped(cf) if k % 2 else cf.lower(), cap, city),
        "Iban " + value, "CodiceFiscale " + (cf_grouped(cf) if k % 2 else cf.lower()), "Cap " + cap)

for k in range(5):
    code = iban()
    add("chat_iban_%d" % k,
        ["ciao! ti giro l'iban: %s fammi sapere quando hai fatto 👍",
         "eccolo %s (è il conto cointestato)",
         "Iban nuovo → %s, quello vecchio non usarlo più",
         "scusa il ritardo, %s",
         "ok allora mandami tutto su %s grazie mille"][k] % (code.lower() if k % 2 == 0 else iban_grouped(code).lower()),
        "Iban " + (code.lower() if k % 2 == 0 else iban_grouped(code).lower()))

for k in range(3):
    code = iban()
    half = iban_grouped(code)
    cut = half.index(" ", 12)
    add("iban_a_capo_%d" % k,
        "Coordinate bancarie per il pagamento della fattura n. 2024/%03d:\\nIBAN %s\\n%s\\nBanca Popolare, filiale di %s"
        % (R.randint(1, 400), half[:cut], half[cut + 1:], R.choice(CITIES)[1]),
        "Iban " + half[:cut] + "\n" + half[cut + 1:])

for k in range(6):
    kind = k % 3
    if kind == 0:
        c = card("4", 16)
        printed = groups(c, [4, 4, 4, 4], [" ", "-"][k % 2])
    elif kind == 1:
        c = card("5" + str(R.randint(1, 5)), 16)
        printed = groups(c, [4, 4, 4, 4])
    else:
        c = card("37", 15)
        printed = groups(c, [4, 6, 5])
    add("pagamento_carta_%d" % k,
        ["Per il rinnovo dell'abbonamento ho usato la carta %s, scadenza 09/27.",
         "Il cliente comunica telefonicamente il numero di carta %s per l'addebito della penale di € 45,00.",
         "carta: %s cvv te lo dico a voce",
         "Estremi della carta di credito aziendale: %s (intestata a Studio Rossi S.r.l.).",
         "Numero carta %s - titolare %s" % ("%s", R.choice(NAMES)),
         "pagato con %s ieri sera alle 21:30"][k] % printed,
        "CartaCredito " + printed)

for k in range(6):
    omo = [0, 1, 2, 3, 0, 7][k]
    cf = codice_fiscale(omo)
    form = [cf.lower(), cf, cf_grouped(cf), cf.capitalize(), cf_grouped(cf).lower(), cf][k]
    n = R.choice(NAMES)
    add("contratto_cf_%d" % k,
        "CONTRATTO DI LOCAZIONE\\nTra il sig. %s, nato a %s il 12/03/1975, codice fiscale %s, di seguito "
        "\"locatore\", e la società Immobiliare Srl, P.IVA %s, si conviene quanto segue." % (
            n, R.choice(CITIES)[1], form, partita_iva()),
        "CodiceFiscale " + form, "PartitaIva *")

PHONES = ["040 614 5264", "+39 392 858 5649", "332/2717023", "06 4567 8901", "02/1234567", "+39 06 1234 5678",
          "347 123 4567", "+39 333 1234567", "0039 02 87654321", "045-800-1234", "+39 328 555 0101", "011/5678901"]
PHONE_VALUES = {}
for k, p in enumerate(PHONES):
    add("telefono_%d" % k,
        ["Per informazioni chiamare lo %s dal lunedì al venerdì.",
         "ciao sono Marco, il mio nuovo numero è %s salvalo!",
         "Recapito: %s (ore pasti)",
         "Segreteria: %s, fax non più attivo.",
         "Tel. %s - e-mail info@studio-rossi.it",
         "Mi può richiamare al %s? Grazie.",
         "cell %s",
         "WhatsApp %s",
         "dall'estero comporre %s",
         "Centralino %s, interno 22.",
         "scrivimi su telegram o chiamami al %s",
         "Ufficio anagrafe: %s"][k] % p,
        "Telefono " + PHONE_VALUES.get(p, p), *(["Email info@studio-rossi.it"] if k == 4 else []))

# Disguised forms.
for k in range(4):
    cf = codice_fiscale()
    inv = ["\\u200E", "\\u2063", "\\u034F", "\\u200B"][k]
    add("cf_nascosto_%d" % k, "Il codice fiscale del paziente è %s%s%s." % (cf[:7], inv, cf[7:]), "CodiceFiscale " + cf)
for k in range(3):
    code = iban()
    inv = ["\\u2064", "\\u2060", "\\u200F"][k]
    add("iban_nascosto_%d" % k, "Bonifico su %s%s%s entro venerdì." % (code[:9], inv, code[9:]), "Iban " + code)
c = card("4", 16)
math = "".join(chr(0x1D7CE + int(d)) for d in c)
add("carta_cifre_matematiche", "carta n. %s" % "".join("\\U%08X" % ord(ch) for ch in math), "CartaCredito " + c)
add("email_fullwidth", "scrivetemi a mario.rossi\\uFF20example\\uFF0Eit per conferma", "Email mario.rossi@example.it")

# Near misses: nothing of the four identifiers.
add("importi", "Il totale della fattura è di € 12.345,67 (IVA inclusa), acconto versato 1 234,00 €, saldo 11.111,67.")
add("date", "Udienza rinviata dal 12/03/2024 al 15 04 2024; termine ultimo 2024-06-30.")
add("anni", "Bilanci degli esercizi 2019 2020 2021 2022 e 2023 2024 2025 2026 allegati.")
add("protocollo", "Prot. n. 2024/000123 del 05/02/2024, pratica 0612/1234, rif. 1234-5678.")
add("fattura_numero", "Fattura n. %s del 3 marzo, ordine 4512 7788 9001." % groups(bad_card("4", 16), [4, 4, 4, 4]))
add("iban_errato", "IBAN %s (attenzione: verificare, le cifre di controllo non tornano)." % iban_grouped(wrong_iban(iban())))
add("cf_errato", "cf: %s" % wrong_cf(codice_fiscale()).lower())
add("orari", "Apertura ore 9 30 - 12 30, pomeriggio 15 00 - 18 30.")
add("quantita", "Ordinati 300 000 pezzi, consegnati 120 500, resi 2 300.")
add("codice_prodotto", "Articolo cod. ABC123DEF456GH78, lotto L2023-0456, matricola SN 4532 0151 1283.")
add("parole_lunghe", "Questo è un procedimento particolareggiatissimo e precipitevolissimevolmente concluso.")
add("targhe_e_sigle", "Veicolo targato AB 123 CD, pratica ACI n. RM 2024 000123.")

# Telephone numbers as Italians print them: dots, slashes, brackets, 0039
# and +39 kept with the number; and numbers with dots that are none.
PRINTED_PHONES = ["340.112.23.34", "343.775.4361", "(011) 859.6874", "055/794.7711", "0039 3415965286",
                  "0039 347 1234567", "0968 27748", "0131 55 942", "+39 (0)2 1234 5678", "347 12 34 567"]
for k, p in enumerate(PRINTED_PHONES):
    add("telefono_stampato_%d" % k,
        ["Per qualsiasi necessità il mio cellulare è %s.", "Rif. ufficio: tel. %s, fax non attivo.",
         "chiamami al %s dopo le 18", "Studio legale - Tel. %s - Torino", "Recapito estero: %s (WhatsApp)",
         "mi trovi al %s, ciao!", "Segreteria %s dal lunedì al venerdì.", "Tel: %s",
         "Sede di Milano, centralino %s.", "cell. %s"][k] % p,
        "Telefono " + p)
add("numeri_con_punti", "Versati € 1.250.000,00 e 350.000.000 lire il 12.03.2024 alle 10.30; versione 10.2.3, "
    "server 192.168.1.10, fattura del 03.12.2024.")

with open(__file__.replace("make_snippets.py", "snippets.txt"), "w", encoding="utf-8") as out:
    for name, text, expected in SNIPPETS:
        out.write("=== %s\n%s\n" % (name, text))
        for e in expected:
            out.write("> %s\n" % e.replace("\n", "\\n").replace("\u00A0", "\\u00A0"))
print(len(SNIPPETS), "snippets")
