/*
 * Turns a stage's hint XML into records and keeps whatever can be read. LoadHintFile finds the
 * file and passes its text to ParseHintFile, where HintFileReader parses it, gathers the HintData
 * elements in one walk of the tree and then reads each into a record. Problems become log warnings
 * and do not discard records already found. The registered data check runs the same loader with
 * its own log, so both report the same problems.
 */
#include "game/hints/hint_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/text_limit.h"
#include "engine/data/data_check.h"
#include "engine/resources/resources.h"
#include "game/hints/hint_number.h"

namespace {

// The lookup and the read get the same list, so the file named in warnings matches the text that
// was read.
const std::vector<std::string> kHintFileExtensions = {".xml", ".txt"};

// pugixml walks trees without recursion, so a deeply nested file cannot exhaust the stack.
class TextCollector : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    // Returning false would end the whole walk at this node.
    return true;
  }
  std::string text;
};

class RecordFinder : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    // The walk goes on below a match, so a HintData nested in another gives its own record, after
    // the outer one.
    if (node.type() == pugi::node_element && std::string_view(node.name()) == "HintData") records.push_back(node);
    return true;
  }
  std::vector<pugi::xml_node> records;
};

// Every piece of text inside `node`, nested elements included, in document order.
std::string TextOf(pugi::xml_node node) {
  TextCollector collector;
  node.traverse(collector);
  return collector.text;
}

// Holds references to the text, the file name and the log, so all three must outlive it. It serves
// one Read.
class HintFileReader {
 public:
  HintFileReader(const std::string& xml, const std::string& file, engine::Log& log)
      : xml_(xml), file_(file), log_(log) {}

  std::vector<HintData> Read() {
    pugi::xml_document document;
    // White space between nested elements is part of a hint's text.
    const pugi::xml_parse_result result =
        document.load_buffer(xml_.data(), xml_.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    // A broken document still holds the part parsed before the fault.
    RecordFinder finder;
    document.traverse(finder);
    // pugixml takes any number of top-level elements; a hint file has exactly one.
    size_t roots = 0;
    for (const pugi::xml_node& node : document.children()) roots += node.type() == pugi::node_element;
    // A wrong root count only warns; records under every root are still read. After a parse error
    // the tree may be partial, so its roots are not judged.
    if (result && roots != 1) {
      Warn(-1, roots == 0 ? "no root element" : std::to_string(roots) + " root elements; a hint file has one");
    }
    for (const pugi::xml_node& element : finder.records) records_.push_back(ReadRecord(element));
    // Comes after the records are read, because the message gives their number.
    if (!result) {
      Warn(result.offset, std::string("not well-formed XML (") + result.description() + "); kept the " +
                              std::to_string(records_.size()) + " record(s) read before it");
    }
    // A plain return would copy the member; the move hands the list over and leaves the reader
    // without it.
    return std::move(records_);
  }

 private:
  HintData ReadRecord(const pugi::xml_node& element) {
    HintData hint;
    // Children in any order; a repeated one overrides the earlier.
    for (const pugi::xml_node& child : element.children()) {
      // Skips the white space between the fields, which the parse options keep as text nodes.
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "m_CheckPoint") {
        const std::string text = TextOf(child);
        // A bad number leaves m_CheckPoint as it was, 0 or the value of an earlier valid element,
        // and the record is kept.
        if (auto number = ParseHintNumber(text)) {
          hint.m_CheckPoint = *number;
        } else {
          Warn(child.offset_debug(), "m_CheckPoint '" + text + "' is not an integer; ignored");
        }
      } else if (name == "m_Hint1") {
        // An element without text stores an empty string, so the hint still counts as given.
        hint.m_Hint1 = HintText(child);
      } else if (name == "m_Hint2") {
        hint.m_Hint2 = HintText(child);
      } else if (name == "m_Hint3") {
        hint.m_Hint3 = HintText(child);
      }
    }
    return hint;
  }

  std::string HintText(const pugi::xml_node& element) {
    std::string text = TextOf(element);
    // Taken before the cap, which shortens the text in place, so that the warning can give both
    // sizes.
    const size_t length = text.size();
    if (engine::CapTextLength(text)) {
      Warn(element.offset_debug(), std::string(element.name()) + " holds " + std::to_string(length) +
                                       " bytes; cut to " + std::to_string(text.size()));
    }
    return text;
  }

  void Warn(std::ptrdiff_t offset, const std::string& message) {
    std::string where = file_;
    if (offset >= 0) {
      // Keeps the counted range inside the text if the offset lies beyond its end.
      const size_t end = std::min(static_cast<size_t>(offset), xml_.size());
      const auto line = std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(end), '\n') + 1;
      where += ":" + std::to_string(line);
    }
    log_.Warning("hint file " + where + ": " + message);
  }

  const std::string& xml_;
  const std::string& file_;
  engine::Log& log_;
  std::vector<HintData> records_;
};

// --check-data reads every hint file: each warning the game would give is an error there.
void CheckHintFile(engine::Resources& resources, const std::string& path, const std::string& file,
                   engine::DataErrors* errors) {
  engine::Log log;
  log.set_echo(false);
  // Captures `errors` by reference, which holds because the log lives only as long as this call.
  log.AddSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Warning) errors->push_back({file, 0, 0, "", line});
  });
  LoadHintFile(resources.locator(), path, log);
}

// The check is registered as a side effect of initialising this constant; the comma expression
// then gives it the value true.
[[maybe_unused]] const bool kHintCheckRegistered =
    (engine::RegisterDataCheck("Language/", CheckHintFile, ".xml"), true);

}  // namespace

// The number is widened before its sign is dropped, as the absolute value of the smallest int does
// not fit an int. The sign stands outside the padding: -3 gives "-03", while 123 keeps its three
// digits.
std::string HintFilePath(const std::string& language_folder, int stageNo) {
  // Zero-padded to two digits, like the numeric format "00".
  std::string digits = std::to_string(std::abs(static_cast<long long>(stageNo)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return language_folder + "Text/HintStage" + (stageNo < 0 ? "-" : "") + digits;
}

std::vector<HintData> ParseHintFile(const std::string& xml, const std::string& file, engine::Log& log) {
  return HintFileReader(xml, file, log).Read();
}

std::vector<HintData> LoadHintFile(const engine::ResourceLocator& locator, const std::string& path,
                                   engine::Log& log) {
  std::string error;
  const auto file = locator.Find(path, kHintFileExtensions, &error);
  // The read is skipped when the lookup finds nothing, so `error` keeps the reason of the lookup.
  const auto text = file ? locator.ReadText(path, kHintFileExtensions, &error) : std::nullopt;
  if (!text) {
    log.Warning("hint file " + path + " not read, no hints for this stage: " + error);
    return {};
  }
  return ParseHintFile(*text, file->string(), log);
}
