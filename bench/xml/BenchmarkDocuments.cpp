/*
 * Generates XML files of a requested size by repeating one block of markup between a fixed head
 * and tail. The shape selects the head, the tail and the block builder, and each builder turns a
 * running index into the text of one block, so the same shape and size always give the same bytes.
 * Blocks go to the stream one at a time, and the size is tallied from the string lengths instead
 * of being read back from the file.
 */
#include "BenchmarkDocuments.h"

#include <fstream>

namespace XmlBench {

namespace {

// Nested transform, shape, appearance, material and box elements, as an
// exported X3DOM page has them: a few attributes each, start and end tags.
std::string X3domBlock(size_t index) {
  std::string n = std::to_string(index);
  // The index makes each DEF distinct, while the remainder cycles the x translation through 0.5 to
  // 16.5: index 20 gives t20 and 3.5.
  return "      <transform DEF=\"t" + n + "\" translation=\"" + std::to_string(index % 17) +
         ".5 -2 3.25\" rotation=\"0 1 0 0.785\" scale=\"1 1 1\">\n"
         "        <shape>\n"
         "          <appearance>\n"
         "            <material diffuseColor=\"0.8 0.1 0.1\" specularColor=\"0.5 0.5 0.5\" shininess=\"0.2\">"
         "</material>\n"
         "          </appearance>\n"
         "          <box size=\"2 2 2\"></box>\n"
         "        </shape>\n"
         "        <transform translation=\"0 1 0\">\n"
         "          <shape><appearance><material diffuseColor=\"0 0 1\"></material></appearance>"
         "<box size=\"1 1 1\"></box></shape>\n"
         "        </transform>\n"
         "      </transform>\n";
}

// One long paragraph with a single attribute, so character data far outweighs markup. The escaped
// ampersand gives the parser an entity to decode in every block.
std::string TextBlock(size_t index) {
  return "  <p id=\"p" + std::to_string(index) +
         "\">Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore "
         "et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
         "aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum "
         "dolore eu fugiat nulla pariatur &amp; excepteur sint occaecat cupidatat non proident, sunt in culpa "
         "qui officia deserunt mollit anim id est laborum.\n"
         "Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, "
         "totam rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta "
         "sunt explicabo. Nemo enim ipsam voluptatem quia voluptas sit aspernatur aut odit aut fugit.</p>\n";
}

// An element without text, its content held in attributes. The id and name follow the index, while
// the group repeats after 97 rows: index 100 gives r100 in group g3.
std::string AttributeBlock(size_t index) {
  std::string n = std::to_string(index);
  return "  <row id=\"r" + n + "\" name=\"item " + n +
         "\" kind=\"box\" x=\"1.25\" y=\"-3.5\" z=\"7\" width=\"10\" height=\"20\" depth=\"30\" "
         "color=\"0.1 0.2 0.3\" visible=\"true\" group=\"g" + std::to_string(index % 97) +
         "\" owner=\"someone\" created=\"2026-12-21\" flags=\"a b c\"></row>\n";
}

}  // namespace

const char* ShapeName(DocumentShape shape) {
  switch (shape) {
    case DocumentShape::X3domPage: return "x3dom_page";
    case DocumentShape::TextHeavy: return "text_heavy";
    default: return "attribute_heavy";
  }
}

size_t WriteDocument(DocumentShape shape, const std::string& path, size_t targetBytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return 0;
  std::string head, tail;
  switch (shape) {
    case DocumentShape::X3domPage:
      head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html>\n  <body>\n"
             "    <x3d width=\"800px\" height=\"600px\">\n    <scene>\n";
      tail = "    </scene>\n    </x3d>\n  </body>\n</html>\n";
      break;
    case DocumentShape::TextHeavy:
      head = "<?xml version=\"1.0\"?>\n<doc>\n";
      tail = "</doc>\n";
      break;
    case DocumentShape::AttributeHeavy:
      head = "<?xml version=\"1.0\"?>\n<table>\n";
      tail = "</table>\n";
      break;
  }
  // Head and tail are counted up front, so the loop stops once the finished file reaches the
  // target, overshooting by less than one block. A text-heavy target of 30 bytes is already met by
  // the 35 of head and tail, so no block is written.
  size_t written = head.size() + tail.size();
  out << head;
  for (size_t index = 0; written < targetBytes; ++index) {
    std::string block = shape == DocumentShape::X3domPage   ? X3domBlock(index)
                        : shape == DocumentShape::TextHeavy ? TextBlock(index)
                                                            : AttributeBlock(index);
    out << block;
    written += block.size();
  }
  out << tail;
  out.close();
  // Closing flushes the buffered output, so the stream state tested here also covers a write that
  // fails only at that point.
  return out ? written : 0;
}

}  // namespace XmlBench
