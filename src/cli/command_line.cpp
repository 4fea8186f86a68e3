#include "cli/command_line.h"

#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

namespace sf {
namespace {

// The words of CLI11's messages that are worded here instead.
std::string reworded(const CLI::ParseError& e) {
    std::string what = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        const size_t colon = what.find(": ");
        if (colon != std::string::npos) {
            const std::string name = what.substr(0, colon);
            if (what.ends_with(" missing")) return name + " needs a value";
            if (what.find("At Most") != std::string::npos) return name + " is given more than once";
            if (what.find("Expected") != std::string::npos) return name + " takes no value";
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && what.starts_with("A subcommand"))
        return "a command is needed";
    return what;
}

// At most this many characters of a word the user typed are quoted back.
std::string shown(std::string_view word) {
    constexpr size_t most = 40;
    if (word.size() <= most) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, most)) + "...'";
}

bool parse_whole(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// A word that no option, argument or command took.
std::string unknown(std::string_view word, std::string_view as) {
    if (word.size() > 1 && word[0] == '-') return "unknown option " + shown(word);
    return std::string(as) + " " + shown(word);
}

// CLI11 reads "--flag=anything" as the flag given; here a value for an
// option that takes none is a usage error, as in other programs.
const CLI::Option* flag_given_a_value(const CLI::App& app, std::string_view word) {
    const size_t equals = word.find('=');
    if (!word.starts_with("--") || equals == std::string_view::npos) return nullptr;
    const std::string name(word.substr(0, equals));
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option != nullptr && option->get_expected_max() == 0) return option;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        if (const CLI::Option* o = flag_given_a_value(*sub, word)) return o;
    return nullptr;
}

}  // namespace

const char* program_version() { return SCROLLFIRE_VERSION; }

int report(const cli_outcome& outcome) {
    if (!outcome.text.empty()) std::fputs(outcome.text.c_str(), outcome.status == 0 ? stdout : stderr);
    return outcome.status;
}

command_line::command_line(std::string program, std::string summary)
    : program_(std::move(program)), app_(std::move(summary), program_) {
    app_.set_help_flag("-h,--help", "Print this help and exit");
    app_.set_version_flag("--version", program_ + " " + program_version(), "Print the version and exit");
    // Left over words are reported here, by name, rather than by CLI11.
    app_.allow_extras(true);
}

cli_outcome command_line::parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view word = argv[i];
        if (flag_given_a_value(app_, word) != nullptr)
            return usage_error(std::string(word.substr(0, word.find('='))) + " takes no value");
    }
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {0, app_.help()};
    } catch (const CLI::CallForAllHelp&) {
        return {0, app_.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion& e) {
        return {0, std::string(e.what()) + "\n"};
    } catch (const CLI::RequiredError& e) {
        // A word where a command should be is named as the command it is not.
        const std::vector<std::string> left = app_.remaining();
        if (!app_.get_subcommands().empty() || left.empty() || !std::string_view(e.what()).starts_with("A subcommand"))
            return usage_error(reworded(e));
        return usage_error(unknown(left.front(), "unknown command"));
    } catch (const CLI::ParseError& e) {
        return usage_error(reworded(e));
    }
    // A subcommand's own --help is handled by CLI11 above; what is left is
    // a word no option or argument took.
    const std::vector<std::string> left = app_.remaining(true);
    if (!left.empty()) return usage_error(unknown(left.front(), "unexpected argument"));
    return {};
}

cli_outcome command_line::usage_error(const std::string& message) const {
    return {2, program_ + ": " + message + "; see '" + program_ + " --help'\n"};
}

CLI::Option* add_whole_number(CLI::App& app, const std::string& name, std::function<void(int64_t)> set, int64_t low,
                              int64_t high, const std::string& description, const std::string& why) {
    auto take = [name, set = std::move(set), low, high, why](const std::string& text) {
        int64_t value = 0;
        if (!parse_whole(text, low, high, value)) {
            throw CLI::ValidationError(name + " takes a whole number from " + std::to_string(low) + " to " +
                                       std::to_string(high) + ", not " + shown(text) + why);
        }
        set(value);
    };
    return app.add_option_function<std::string>(name, take, description)
        ->type_name("N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* add_whole_number(CLI::App& app, const std::string& name, int64_t& into, int64_t low, int64_t high,
                              const std::string& description, const std::string& why) {
    return add_whole_number(app, name, [&into](int64_t v) { into = v; }, low, high, description, why);
}

CLI::Option* add_whole_number(CLI::App& app, const std::string& name, int& into, int low, int high,
                              const std::string& description, const std::string& why) {
    return add_whole_number(app, name, [&into](int64_t v) { into = static_cast<int>(v); }, low, high, description, why);
}

CLI::Option* add_path(CLI::App& app, const std::string& name, std::string& into, const std::string& description,
                      const std::string& value_name) {
    auto take = [name, &into](const std::string& text) {
        if (text.empty()) throw CLI::ValidationError(name + " needs a name, not an empty word");
        into = text;
    };
    return app.add_option_function<std::string>(name, take, description)
        ->type_name(value_name)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

}  // namespace sf
