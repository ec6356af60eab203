/*
 * Reads Mermaid flowchart text into a chart of nodes and edges, or into a refusal. readMermaid
 * splits the text into lines and feeds each one to a single Reader, so the header flag survives
 * from one line to the next. The first statement must be the header. Each later statement is a
 * chain of nodes joined by links, which adds nodes (found again by id) and edges. Any problem is
 * thrown as a Refusal, and readMermaid catches it, empties the chart and keeps the message;
 * dropped keywords and node classes become warnings instead.
 */
#include "chart/mermaid_reading.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "chart/chart_text.h"

namespace korvik {
namespace {

// Openings that Mermaid knows but no symbol matches, longest first so that
// "(((" is not taken for "((".
struct RefusedShape {
  std::string_view open;
  std::string_view name;
};
// An opening is refused only when it is longer than every accepted opening that also matches.
// "A(x)" matches no accepted opening, so "(" is refused; "A((x))" matches the accepted "((" of
// length 2, so "(" is not refused and "(((" does not match at all.
constexpr RefusedShape kRefusedShapes[] = {{"(((", "double circle"},
                                           {"[\\", "parallelogram leaning left or trapezoid"},
                                           {"@{", "shape given by name"},
                                           {"(", "rounded rectangle"}};

// Matched only as a whole word followed by a space, a tab or the end of the line, so "style-->B"
// still reads "style" as a node id; once matched, the rest of the line is skipped, including any
// statements after ';'.
constexpr std::string_view kDroppedKeywords[] = {"style",    "classDef",  "class",
                                                 "click",    "linkStyle", "direction",
                                                 "accTitle", "accDescr",  "title"};

// A statement's problem, thrown out of the reading to one place that turns it
// into the refusal; nothing is thrown past readMermaid.
struct Refusal {
  std::string message;
};

// Only ASCII letters, digits and '_' count, so any other byte ends an id.
bool isIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Strips spaces and tabs only, not other whitespace.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A short quotation of the text where reading stopped, for messages.
std::string quoted(std::string_view text) {
  // At most 20 bytes are shown, with control bytes and DEL turned into '?'; a 25-byte text shows
  // its first 20 and ends in "...'".
  constexpr std::size_t kShown = 20;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

// Keeps a view of the current line and a read position in it, both reset by each readLine;
// sawHeader_ and the reading it writes to persist across lines.
class Reader {
 public:
  explicit Reader(MermaidReading& reading) : reading_(reading) {}

  // One line without its line break; statements are separated by ';'.
  void readLine(std::string_view line, int number) {
    line_ = line;
    number_ = number;
    position_ = 0;
    while (true) {
      skipSpaces();
      // Empty statements between ';' are skipped, and "%%" is a comment only where a statement
      // would begin.
      if (atEnd()) return;
      if (peek() == ';') {
        ++position_;
        continue;
      }
      if (rest().substr(0, 2) == "%%") return;
      readStatement();
    }
  }

  bool sawHeader() const { return sawHeader_; }

 private:
  [[noreturn]] void refuse(const std::string& what) const {
    // Every refusal and warning is prefixed with the line number given to readLine.
    throw Refusal{"line " + std::to_string(number_) + ": " + what};
  }
  void warn(const std::string& what) {
    reading_.warnings.push_back("line " + std::to_string(number_) + ": " + what);
  }

  bool atEnd() const { return position_ >= line_.size(); }
  char peek() const { return atEnd() ? '\0' : line_[position_]; }
  std::string_view rest() const { return line_.substr(position_); }
  bool startsWith(std::string_view what) const { return rest().substr(0, what.size()) == what; }
  void skipSpaces() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++position_;
  }
  bool atStatementEnd() {
    skipSpaces();
    return atEnd() || peek() == ';';
  }

  std::string_view readWord() {
    const std::size_t start = position_;
    while (!atEnd() && isIdCharacter(peek())) ++position_;
    return line_.substr(start, position_ - start);
  }

  void readStatement() {
    if (!sawHeader_) {
      readHeader();
      return;
    }
    const std::size_t start = position_;
    // The word is read only to test for keywords; position_ is put back so that readChain reads it
    // again as the first node's id.
    const std::string_view word = readWord();
    if (word == "subgraph" || word == "end") {
      refuse(std::string(word) + " is not supported: a KORVIK chart has no groups");
    }
    for (std::string_view dropped : kDroppedKeywords) {
      if (word == dropped && (atEnd() || peek() == ' ' || peek() == '\t')) {
        warn(std::string(word) + " dropped: a KORVIK chart has one colour, no links and no titles");
        position_ = line_.size();
        return;
      }
    }
    position_ = start;
    readChain();
  }

  void readHeader() {
    const std::string_view word = readWord();
    // The header may stand alone or be followed by its direction; a missing direction means
    // top-down, and anything after the direction on the same statement is refused.
    if (word != "flowchart" && word != "graph") {
      refuse(
          "not a flowchart: the first statement must be 'flowchart' or 'graph' with TD, TB or "
          "LR, not " +
          quoted(line_.substr(position_ - word.size())));
    }
    sawHeader_ = true;
    skipSpaces();
    const std::string_view direction = readWord();
    if (direction.empty() || direction == "TD" || direction == "TB") {
      reading_.chart.direction = ChartDirection::TopDown;
    } else if (direction == "LR") {
      reading_.chart.direction = ChartDirection::LeftRight;
    } else {
      refuse("direction " + std::string(direction) + " is not supported: use TD, TB or LR");
    }
    if (!atStatementEnd()) refuse("cannot read " + quoted(rest()) + " after the direction");
  }

  // node (link node)*
  void readChain() {
    // Each link adds an edge from the node before it, so "A-->B-->C" gives A to B and then B to C.
    std::size_t from = readNode();
    while (!atStatementEnd()) {
      if (peek() == '&') refuse("'&' (several nodes at once) is not supported: write each edge");
      Link link = readLink();
      skipSpaces();
      const std::size_t to = readNode();
      // The limit is checked after the target node has been read, so a node can already have been
      // added when the edge is refused.
      if (reading_.chart.edges.size() >= kMostChartEdges) {
        refuse("more than " + std::to_string(kMostChartEdges) + " edges");
      }
      reading_.chart.edges.push_back(ChartEdge{from, to, std::move(link.label), link.arrowhead});
      from = to;
    }
  }

  // A node's id and, when it has one, its shape and label; the node's index.
  std::size_t readNode() {
    // A node seen again with a shape takes the new kind and label; seen without a shape, it keeps
    // what it had.
    const std::string_view id = readWord();
    if (id.empty()) {
      refuse(atEnd() ? "a node is missing at the end of the line"
                     : "cannot read " + quoted(rest()) + ": a node id is letters, digits and _");
    }
    if (id.size() > kLongestNodeId) {
      refuse("node id " + quoted(id) + " is longer than " + std::to_string(kLongestNodeId) +
             " characters");
    }
    const std::size_t index = nodeIndex(id);
    ChartNode& node = reading_.chart.nodes[index];
    if (auto shape = readShape(node.id)) {
      node.kind = shape->first;
      node.label = std::move(shape->second);
    }
    // A class suffix ":::name" is skipped with a warning.
    if (startsWith(":::")) {
      position_ += 3;
      warn("class of node " + node.id + " dropped: a KORVIK chart has one colour");
      readWord();
    }
    return index;
  }

  std::size_t nodeIndex(std::string_view id) {
    auto& nodes = reading_.chart.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].id == id) return i;
    }
    // The node limit applies only when an id is new.
    if (nodes.size() >= kMostChartNodes) {
      refuse("more than " + std::to_string(kMostChartNodes) + " nodes: a KORVIK chart holds " +
             std::to_string(kMostChartNodes) + " symbols");
    }
    // A new node has its id as its label and the rectangle's symbol until a shape is given.
    nodes.push_back(ChartNode{std::string(id), std::string(id), SymbolKind::PROC});
    return nodes.size() - 1;
  }

  // The symbol and label of the shape that starts here, if one does.
  std::optional<std::pair<SymbolKind, std::string>> readShape(const std::string& id) {
    // A refused opening counts unless a symbol's longer one matches here too.
    std::size_t longestAccepted = 0;
    for (const MermaidShape& shape : mermaidShapes()) {
      if (startsWith(shape.open)) longestAccepted = std::max(longestAccepted, shape.open.size());
    }
    for (const RefusedShape& refused : kRefusedShapes) {
      if (startsWith(refused.open) && refused.open.size() > longestAccepted) {
        refuse("node " + id + ": the shape " + std::string(refused.open) + ".. (" +
               std::string(refused.name) + ") has no KORVIK symbol");
      }
    }
    // Takes the first matching opening, which is the longest because mermaidShapes lists
    // two-character openings first: "[[x]]" is read as a subroutine, not a rectangle.
    for (const MermaidShape& shape : mermaidShapes()) {
      if (!startsWith(shape.open)) continue;
      position_ += shape.open.size();
      std::string label = readText(shape.close, "node " + id);
      position_ += shape.close.size();
      return std::make_pair(shape.kind, std::move(label));
    }
    return std::nullopt;
  }

  // Text up to `close` (not taken), in double quotes or not, checked for the
  // screen's font.
  std::string readText(std::string_view close, const std::string& owner) {
    skipSpaces();
    std::string_view text;
    // A quoted label may contain the closing text; an unquoted one ends at its first occurrence,
    // so "A[a]b]" gives the label "a". Either way position_ is left on the closing text, and the
    // caller steps over it.
    if (peek() == '"') {
      const std::size_t end = line_.find('"', position_ + 1);
      if (end == std::string_view::npos) refuse(owner + ": the quoted label is not closed");
      text = line_.substr(position_ + 1, end - position_ - 1);
      position_ = end + 1;
      skipSpaces();
      if (!startsWith(close)) {
        refuse(owner + ": " + std::string(close) + " expected after the quoted label, not " +
               quoted(rest()));
      }
    } else {
      const std::size_t end = line_.find(close, position_);
      if (end == std::string_view::npos) {
        refuse(owner + ": the label is not closed with " + std::string(close));
      }
      text = trimmed(line_.substr(position_, end - position_));
      position_ = end;
    }
    checkCharacters(text, owner);
    return std::string(text);
  }

  void checkCharacters(std::string_view text, const std::string& owner) const {
    const std::string problem = unprintableInText(text);
    if (!problem.empty()) refuse(owner + ": the label " + problem);
  }

  struct Link {
    std::string label;
    bool arrowhead = true;
  };

  // A link to the next node: `-->`, `-->|label|` or `-- label -->`, or the
  // same without an arrowhead: `---`, `---|label|` or `-- label ---`.
  Link readLink() {
    const std::size_t start = position_;
    // Takes the whole run of link characters, so "==>" or "-.->" reach the refusal below.
    while (!atEnd() && std::string_view("-=.<>~").find(peek()) != std::string_view::npos) {
      ++position_;
    }
    std::string_view link = line_.substr(start, position_ - start);
    // A circle or cross end (--o, --x) is part of the link when no id follows.
    if ((peek() == 'o' || peek() == 'x') && position_ + 1 < line_.size() &&
        !isIdCharacter(line_[position_ + 1]) && !link.empty()) {
      link = line_.substr(start, ++position_ - start);
    }
    if (link.empty()) refuse("cannot read " + quoted(rest()) + ": --> expected between nodes");
    if (link == "-->" || link == "---") {
      const bool arrowhead = link == "-->";
      skipSpaces();
      if (peek() != '|') return {{}, arrowhead};
      // After the label, position_ rests on the closing '|', which the next line steps over.
      ++position_;
      std::string label = readText("|", "edge label");
      ++position_;
      return {std::move(label), arrowhead};
    }
    if (link == "--") {
      const std::size_t arrow = line_.find("-->", position_);
      const std::size_t plain = line_.find("---", position_);
      // The nearer of the two endings closes the label, and npos loses to any found position. In
      // "A-- yes -->B" the label is "yes", with an arrowhead.
      const std::size_t end = std::min(arrow, plain);
      if (end == std::string_view::npos) {
        refuse("the edge label after -- is not closed with --> or ---");
      }
      std::string_view text = trimmed(line_.substr(position_, end - position_));
      // One pair of enclosing double quotes is removed from the trimmed text.
      if (!text.empty() && text.front() == '"' && text.back() == '"' && text.size() >= 2) {
        text = text.substr(1, text.size() - 2);
      }
      checkCharacters(text, "edge label");
      position_ = end + 3;
      return {std::string(text), end == arrow};
    }
    refuse("the link " + quoted(link) + " is not supported: only --> and --- join two nodes");
  }

  MermaidReading& reading_;
  std::string_view line_;
  int number_ = 0;
  std::size_t position_ = 0;
  bool sawHeader_ = false;
};

}  // namespace

// The order matters: readShape takes the first matching opening, so longer openings must come
// before the shorter ones they begin with. The asymmetric shape opens with '>' and closes with
// ']'.
const std::vector<MermaidShape>& mermaidShapes() {
  // Two-character openings before the one-character ones that begin them.
  static const std::vector<MermaidShape> shapes = {
      {"([", "])", SymbolKind::TERM, "stadium"},  {"[[", "]]", SymbolKind::AUX, "subroutine"},
      {"[(", ")]", SymbolKind::DISK, "cylinder"}, {"[/", "/]", SymbolKind::IPOP, "parallelogram"},
      {"[", "]", SymbolKind::PROC, "rectangle"},  {"{{", "}}", SymbolKind::PREP, "hexagon"},
      {"{", "}", SymbolKind::DESC, "rhombus"},    {"((", "))", SymbolKind::TAPE, "circle"},
      {">", "]", SymbolKind::DOC, "asymmetric"},
  };
  return shapes;
}

std::string refusalOfOversizedText(std::string_view text) {
  // Returns empty when the text is within the byte limit, otherwise the message that refuses it.
  if (text.size() <= kLargestMermaidBytes) return {};
  return "the text is larger than " + std::to_string(kLargestMermaidBytes) +
         " bytes: no chart of " + std::to_string(kMostChartNodes) + " symbols is";
}

MermaidReading readMermaid(std::string_view text) {
  MermaidReading reading;
  reading.refusal = refusalOfOversizedText(text);
  if (!reading.ok()) return reading;
  Reader reader(reading);
  try {
    int number = 1;
    while (true) {
      // Searches from the start of what remains, since each line read is cut off the front of
      // text.
      const std::size_t end = text.find('\n', 0);
      std::string_view line = text.substr(0, end);
      // Lines ending in "\r\n" lose their '\r' as well.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      reader.readLine(line, number);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
      ++number;
    }
    if (!reader.sawHeader()) {
      throw Refusal{"not a flowchart: no 'flowchart' or 'graph' line, only blanks and comments"};
    }
  } catch (const Refusal& refusal) {
    // The chart is emptied on refusal, but warnings gathered before it are kept.
    reading.refusal = refusal.message;
    reading.chart = {};
  }
  return reading;
}

}  // namespace korvik
