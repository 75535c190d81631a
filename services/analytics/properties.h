// Typed properties of one analytics event: a set of keys (UTF-8) with numbers, texts, booleans and
// integer lists, written out as JSON text.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

class PropertiesBase {
 public:
  virtual ~PropertiesBase() = default;
  virtual void SetDouble(const std::string& key, double value) = 0;
  virtual void SetInt64(const std::string& key, int64_t value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const char* value) = 0;
  virtual void SetStdString(const std::string& key, const std::string& value) = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual void SetList(const std::string& key, const std::vector<int>& value) = 0;
  virtual std::string ToJsonText() const = 0;
};

// Properties held as one JSON value: null until the first setter makes it an object. Every setter
// replaces what the key held before.
class DefaultProperties : public PropertiesBase {
 public:
  void SetDouble(const std::string& key, double value) override;
  void SetInt64(const std::string& key, int64_t value) override;
  void SetInt(const std::string& key, int value) override;
  // `value` must not be null: a null text throws Json::LogicError and leaves the set unchanged.
  void SetString(const std::string& key, const char* value) override;
  void SetStdString(const std::string& key, const std::string& value) override;
  void SetBool(const std::string& key, bool value) override;
  // The integers as a JSON array; an empty list stores JSON null.
  void SetList(const std::string& key, const std::vector<int>& value) override;
  // Styled JSON text of the whole set; "null\n" for a set that was never written.
  std::string ToJsonText() const override;

  const Json::Value& Value() const { return value_; }
  void ReplaceValue(const Json::Value& value) { value_ = value; }

 private:
  Json::Value value_;
};

// Factory pair for code that must not call new and delete across a module boundary.
PropertiesBase* CreateProperties();
// Deletes `properties` when it is a DefaultProperties made by CreateProperties; anything else is left alone.
void ReleaseProperties(PropertiesBase* properties);
