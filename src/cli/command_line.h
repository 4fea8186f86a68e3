// The command line of every scrollfire program, read by one parser (CLI11)
// so that all of them answer --help, --version and a bad option alike:
// --help and --version print to the standard output and end with status 0
// (2, with one line on the standard error, when it cannot be written);
// an unknown option, a missing or bad value gives one line on the standard
// error naming it and pointing at --help, and status 2. Every value of an
// option given more than once is checked; "--" ends the options.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "cli/cli_outcome.h"
#include "cli/program_version.h"

namespace sf {

class command_line {
public:
    command_line(std::string program, std::string summary);

    // Options and subcommands are added to this.
    CLI::App& app() { return app_; }

    cli_outcome parse(int argc, const char* const* argv);

    // A usage error found after reading, worded like the parser's own.
    cli_outcome usage_error(const std::string& message) const;

private:
    std::string program_;
    CLI::App app_;
};

// An option whose every value, as it is given, is handed to take, which
// throws CLI::ValidationError with the whole message for a bad one; so a
// bad value is refused even when a good one follows. The last value holds.
CLI::Option* add_checked_option(CLI::App& app, const std::string& name, std::function<void(const std::string&)> take,
                                const std::string& description, const std::string& value_name);

// A whole decimal number from low to high. A bad value is refused as
// "NAME takes a whole number from LOW to HIGH, not 'VALUE'", then why.
CLI::Option* add_whole_number(CLI::App& app, const std::string& name, std::function<void(int64_t)> set,
                              int64_t low, int64_t high, const std::string& description, const std::string& why = "");
CLI::Option* add_whole_number(CLI::App& app, const std::string& name, int64_t& into, int64_t low, int64_t high,
                              const std::string& description, const std::string& why = "");
CLI::Option* add_whole_number(CLI::App& app, const std::string& name, int& into, int low, int high,
                              const std::string& description, const std::string& why = "");

// A file or folder name; the empty name is refused rather than read as
// the current or the root folder.
CLI::Option* add_path(CLI::App& app, const std::string& name, std::string& into, const std::string& description,
                      const std::string& value_name = "FILE");

}  // namespace sf
