// Class roots shared by String and the widget facade.
#pragma once

#include <cstdint>

class String;

class CDestructible {
public:
  virtual ~CDestructible() = default;
};

class CRttiProvider : public CDestructible {
public:
  virtual bool Equals(const CRttiProvider& other) const = 0;
  virtual String ToString() const = 0;  // a new, owned copy of the object's text
  virtual uint32_t GetTypeId() const = 0;
};
