// The print files that are not jobs, chosen when the harness is built (KIV_FUZZ_PRINT_LIST):
// 0 the PRINT sub-menu's printer list KIV_prn.dat, 1 the printers' command table, looked up for
// a printer named after the input's first line, 2 the print queue's "lpq -l" lines as the
// PRINT sub-menu reads them, for a user named by the first line. The harness fails where a
// result breaks what its users rely on: the list's names and labels end within their fields and
// hold no line end or leading blank; a command found stands on a line naming the printer, and is
// the first such line's where the table has no line longer than a piece read; a job listed has a
// number of 1-9 digits that stands whole in the listing, so that its removal removes that job.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "editor/files/print_settings.hpp"
#include "editor/files/print_spooler.hpp"
#include "fuzz/harness.hpp"
#include "printers/core/printer_table.hpp"

namespace {

bool ended_text(const char* s, size_t size) {
    const char* end = static_cast<const char*>(std::memchr(s, 0, size));
    return end && !std::memchr(s, '\n', static_cast<size_t>(end - s)) && s[0] != ' ' && s[0] != '\t';
}

void check_list() {
    for (int i = 0; i < kPrinters; ++i)
        if (!ended_text(prnm[i].queue, sizeof prnm[i].queue) || !ended_text(prnm[i].desc, sizeof prnm[i].desc))
            fuzz::fail("harness: printer list entry %d is not a text of its field", i);
}

// The command of the first line "<printer><blanks or tabs><command>" of a table whose lines are
// all shorter than a piece read and hold no NUL; nothing to say of another table.
std::optional<std::optional<std::string>> first_command(const std::string& text, const std::string& printer) {
    if (text.find('\0') != std::string::npos) return std::nullopt;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end - at > 254) return std::nullopt;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        const size_t name_end = line.find_first_of(" \t");
        if (name_end == std::string::npos || line.compare(0, name_end, printer) != 0 || name_end != printer.size()) continue;
        return std::optional<std::string>(line.substr(line.find_first_not_of(" \t", name_end) == std::string::npos
                                                          ? line.size()
                                                          : line.find_first_not_of(" \t", name_end)));
    }
    return std::optional<std::optional<std::string>>(std::optional<std::string>());
}

// Whether `command` stands after "<printer><blanks or tabs>" at the start of a piece read: a
// line's start, or 255 characters into one, where the reader takes a long line's next piece.
bool after_printer(const std::string& text, const std::string& printer, const std::string& command) {
    for (size_t line = 0; line < text.size();) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos) end = text.size();
        for (size_t at = line; at <= end && at < text.size(); at += 255) {
            const size_t blanks = at + printer.size();
            if (text.compare(at, printer.size(), printer) != 0 || blanks >= text.size() ||
                (text[blanks] != ' ' && text[blanks] != '\t'))
                continue;
            const size_t from = std::min(text.find_first_not_of(" \t", blanks), text.size());
            if (text.compare(from, command.size(), command) == 0) return true;
        }
        line = end + 1;
    }
    return false;
}

void check_table(const std::string& text, const std::string& printer, const std::optional<std::string>& command) {
    if (command) {
        if (command->find('\n') != std::string::npos || (!command->empty() && (command->front() == ' ' || command->front() == '\t')))
            fuzz::fail("harness: the command found holds a line end or starts with a blank");
        if (!after_printer(text, printer, *command))
            fuzz::fail("harness: the command found follows the printer's name on no line of the table");
    }
    const auto first = first_command(text, printer);
    if (first && *first != command) fuzz::fail("harness: the command found is not the first line's naming the printer");
}

// A job's number stands whole in the listing: a number cut to its field would remove another job.
bool whole_number_in(const std::string& text, const char* number) {
    const size_t n = std::strlen(number);
    for (size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1))
        if ((at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]))) &&
            (at + n == text.size() || !std::isdigit(static_cast<unsigned char>(text[at + n]))))
            return true;
    return false;
}

void check_jobs(const std::string& text, const std::vector<PrintJob>& jobs) {
    for (const PrintJob& j : jobs) {
        if (!std::memchr(j.file, 0, sizeof j.file) || !std::memchr(j.position, 0, sizeof j.position) ||
            !std::memchr(j.number, 0, sizeof j.number))
            fuzz::fail("harness: a job's field without its end");
        const size_t n = std::strlen(j.number);
        if (n < 1 || n > 9 || std::strspn(j.number, "0123456789") != n || !whole_number_in(text, j.number))
            fuzz::fail("harness: job number \"%s\"", j.number);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, text.find('\n'));
    fuzz::returns([&] {
        switch (KIV_FUZZ_PRINT_LIST) {
        case 0:
            fuzz::settings_dir();
            fuzz::put_file(printer_list_path(), data, size);
            copy_read_printers();
            check_list();
            break;
        case 1: {
            const std::string table = fuzz::scratch_file("printers");
            fuzz::put_file(table, data, size);
            std::optional<std::string> command;
            const std::string printer = first.substr(0, 40);
            if (read_printer_table(table, printer, command) == TableRead::ok) check_table(text, printer, command);
            break;
        }
        default: {
            FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
            if (f) {
                check_jobs(text, parse_lpq(f, first.substr(0, 40)));
                std::fclose(f);
            }
            break;
        }
        }
    });
    return 0;
}
