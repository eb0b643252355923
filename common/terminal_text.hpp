// Messages on the terminal in the user's locale. The programs hold their Japanese messages as
// UTF-8 (textbake as EUC-JP, the character set of its tables); each message passes through
// term_text on its way to standard output or standard error and comes out in the character set
// of the locale (LC_ALL, LC_CTYPE, LANG): unchanged under UTF-8, converted under EUC-JP or
// Shift-JIS. The C locale says nothing about the terminal, so the text stays UTF-8 there.
#pragma once

// The text for the terminal; it lives as long as the program. Arguments a format takes (file
// names) are not converted: they are already in the user's own character set.
const char* term_text(const char* utf8) __attribute__((format_arg(1)));

// The same for a text held in another character set (an iconv name such as "EUC-JP").
const char* term_text_from(const char* text, const char* charset) __attribute__((format_arg(1)));

// The character set the terminal's texts are converted to ("UTF-8" where they pass unchanged).
const char* terminal_charset();
