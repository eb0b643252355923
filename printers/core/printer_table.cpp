// Lookup of a printer's command in the printer command table and the run of that command.
#include "printers/core/printer_table.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/child_runner.hpp"
#include "common/whole_input.hpp"

std::string printer_table_path() {
    const char* env = std::getenv("KIV_PRINTER_TABLE");
    if (env && *env) return env;
    return "/usr/local/qev/kiv/bin/kiv_system/KIV_PRINTER.INF";
}

std::optional<std::string> find_printer_command(FILE* table, const std::string& printer) {
    // Lines are taken in pieces of at most 255 characters, each piece a line of its own.
    char buf[256];
    while (std::fgets(buf, sizeof buf, table)) {
        if (buf[0] == '\n' || buf[0] == ';' || buf[0] == '\0') continue;
        size_t name_end = std::strcspn(buf, " \t");
        if (buf[name_end] == '\0') continue;  // no blank or tab: names no printer
        if (printer.size() != name_end || std::strncmp(buf, printer.data(), name_end) != 0)
            continue;
        const char* cmd = buf + name_end;
        while (*cmd == ' ' || *cmd == '\t') ++cmd;
        size_t len = std::strcspn(cmd, "\n");
        return std::string(cmd, len);
    }
    return std::nullopt;
}

TableRead read_printer_table(const std::string& path, const std::string& printer,
                             std::optional<std::string>& command) {
    // No table of printers comes near this.
    constexpr size_t kMaxTable = size_t(1) << 20;
    std::vector<uint8_t> text;
    InputResult r = read_whole_input(path.c_str(), text, kMaxTable);
    switch (r.status) {
    case InputStatus::ok: break;
    case InputStatus::cannot_open: return TableRead::cannot_open;
    case InputStatus::not_a_file: return TableRead::not_a_file;
    case InputStatus::cannot_read:
    case InputStatus::too_large: return TableRead::cannot_read;
    }
    command.reset();
    if (text.empty()) return TableRead::ok;
    FILE* table = fmemopen(text.data(), text.size(), "r");
    if (!table) return TableRead::cannot_read;
    command = find_printer_command(table, printer);
    std::fclose(table);
    return TableRead::ok;
}

int run_printer_command(const std::string& command, const std::string& page) {
    // "$1" is the page file, quoted by the shell itself whatever characters the name holds.
    // An end of the printer program meanwhile is passed on to the command and waits for it.
    std::string script = command + " \"$1\"";
    const char* const argv[] = {"/bin/sh", "-c", script.c_str(), "sh", page.c_str(), nullptr};
    int status = 0;
    if (run_child(argv, status) != 0) return -1;
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
