#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/user_text.h"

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

bool parse_whole(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// A word that no option, argument or command took; after "--" every word
// is an argument.
std::string unknown(std::string_view word, std::string_view as, bool after_options) {
    if (!after_options && word.size() > 1 && word[0] == '-') return "unknown option " + quoted_word(word);
    return std::string(as) + " " + quoted_word(word);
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
    if (outcome.text.empty()) return outcome.status;
    if (outcome.status != 0) {
        std::fputs(outcome.text.c_str(), stderr);
        return outcome.status;
    }
    // --help or --version into a full disk or a closed output is a failed
    // write like any other (status 2, as the tools' failed writes).
    errno = 0;
    if (std::fputs(outcome.text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int e = errno;
    std::fprintf(stderr, "%s: cannot write the standard output: %s\n", outcome.program.c_str(),
                 e != 0 ? std::strerror(e) : "write error");
    return 2;
}

command_line::command_line(std::string program, std::string summary)
    : program_(std::move(program)), app_(std::move(summary), program_) {
    app_.set_help_flag("-h,--help", "Print this help and exit");
    app_.set_version_flag("--version", program_ + " " + program_version(), "Print the version and exit");
    // Left over words are reported here, by name, rather than by CLI11.
    app_.allow_extras(true);
}

namespace {

// A command whose arguments already have their least number of words
// hands the words after "--" back to the program's own options in CLI11
// ("check DIR -- --help" would show the help, "build a.lvl -- -b.lvl" too).
// So during the parse each command has one more argument, never required,
// that wants words until it has one: the command keeps the words after
// "--" as arguments, and those its own arguments do not take are named as
// unexpected.
class surplus_arguments {
public:
    explicit surplus_arguments(CLI::App& app) { add(app); }
    ~surplus_arguments() {
        // Gone again before any help is made from the commands.
        for (const auto& [command, option] : added_) command->remove_option(option);
    }
    surplus_arguments(const surplus_arguments&) = delete;
    surplus_arguments& operator=(const surplus_arguments&) = delete;

    // The words they took, in the order given.
    std::vector<std::string> words() const {
        std::vector<std::string> all;
        for (const std::vector<std::string>& w : words_) all.insert(all.end(), w.begin(), w.end());
        return all;
    }

private:
    void add(CLI::App& app) {
        for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
            CLI::Option* surplus = command->add_option("surplus", words_.emplace_back());
            surplus->expected(1, CLI::detail::expected_max_vector_size);
            added_.emplace_back(command, surplus);
            add(*command);
        }
    }

    std::deque<std::vector<std::string>> words_;
    std::vector<std::pair<CLI::App*, CLI::Option*>> added_;
};

// CLI11 keeps the first "--" among the words left over; it is no word of
// the user's but the end of the options.
std::vector<std::string> without_end_of_options(std::vector<std::string> left) {
    const auto mark = std::find(left.begin(), left.end(), "--");
    if (mark != left.end()) left.erase(mark);
    return left;
}

}  // namespace

cli_outcome command_line::parse(int argc, const char* const* argv) {
    int end_of_options = argc;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            end_of_options = i;
            break;
        }
        if (flag_given_a_value(app_, word) != nullptr)
            return usage_error(std::string(word.substr(0, word.find('='))) + " takes no value");
    }
    std::optional<CLI::AppFormatMode> help;
    std::vector<std::string> left;
    {
        surplus_arguments surplus(app_);
        try {
            app_.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            help = CLI::AppFormatMode::Normal;
        } catch (const CLI::CallForAllHelp&) {
            help = CLI::AppFormatMode::All;
        } catch (const CLI::CallForVersion& e) {
            return {0, std::string(e.what()) + "\n", program_};
        } catch (const CLI::RequiredError& e) {
            // A word where a command should be is named as the command it is not.
            left = without_end_of_options(app_.remaining());
            if (!app_.get_subcommands().empty() || left.empty() ||
                !std::string_view(e.what()).starts_with("A subcommand"))
                return usage_error(reworded(e));
            const bool after_options =
                std::find(argv + 1, argv + end_of_options, left.front()) == argv + end_of_options;
            return usage_error(unknown(left.front(), after_options ? "unexpected argument" : "unknown command",
                                       after_options));
        } catch (const CLI::ParseError& e) {
            return usage_error(reworded(e));
        }
        // What is left are the words no option or argument took, and the
        // "--" itself.
        left = without_end_of_options(app_.remaining(true));
        const std::vector<std::string> surplus_words = surplus.words();
        left.insert(left.end(), surplus_words.begin(), surplus_words.end());
    }
    // The help of the command asked for (CLI11 picks it), made once the
    // surplus arguments are gone again.
    if (help) return {0, app_.help("", *help), program_};
    if (left.empty()) return {};
    // The first of them as given.
    for (int i = 1; i < argc; ++i) {
        if (i != end_of_options && std::find(left.begin(), left.end(), argv[i]) != left.end())
            return usage_error(unknown(argv[i], "unexpected argument", i > end_of_options));
    }
    return usage_error(unknown(left.front(), "unexpected argument", false));
}

cli_outcome command_line::usage_error(const std::string& message) const {
    return {2, program_ + ": " + message + "; see '" + program_ + " --help'\n", program_};
}

CLI::Option* add_checked_option(CLI::App& app, const std::string& name, std::function<void(const std::string&)> take,
                                const std::string& description, const std::string& value_name) {
    // All the values are handed over, each occurrence taking one word.
    auto take_each = [take = std::move(take)](const std::vector<std::string>& values) {
        for (const std::string& value : values) take(value);
    };
    return app.add_option_function<std::vector<std::string>>(name, take_each, description)
        ->type_name(value_name)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* add_whole_number(CLI::App& app, const std::string& name, std::function<void(int64_t)> set, int64_t low,
                              int64_t high, const std::string& description, const std::string& why) {
    auto take = [name, set = std::move(set), low, high, why](const std::string& text) {
        int64_t value = 0;
        if (!parse_whole(text, low, high, value)) {
            throw CLI::ValidationError(name + " takes a whole number from " + std::to_string(low) + " to " +
                                       std::to_string(high) + ", not " + quoted_word(text) + why);
        }
        set(value);
    };
    return add_checked_option(app, name, take, description, "N");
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
    return add_checked_option(app, name, take, description, value_name);
}

}  // namespace sf
