// Every character reader of the XML parser and the table of encoding names:
// the one header the parser includes.
#pragma once

#include "XML/Encoding/CharactersReader.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/Encoding/SingleByteStreamReader.h"
#include "XML/Encoding/Utf16StreamReader.h"
#include "XML/Encoding/Utf32StreamReader.h"
#include "XML/Encoding/Utf8StreamReader.h"
