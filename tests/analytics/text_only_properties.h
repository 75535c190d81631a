// A property set of another kind than DefaultProperties: it holds a given JSON text, takes no value,
// and counts its own destruction when asked to.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analytics/properties.h"

class TextOnlyProperties : public PropertiesBase {
 public:
  explicit TextOnlyProperties(std::string text, int* gone = nullptr) : text_(std::move(text)), gone_(gone) {}
  ~TextOnlyProperties() override {
    if (gone_) ++*gone_;
  }
  void SetDouble(const std::string&, double) override {}
  void SetInt64(const std::string&, int64_t) override {}
  void SetInt(const std::string&, int) override {}
  void SetString(const std::string&, const char*) override {}
  void SetStdString(const std::string&, const std::string&) override {}
  void SetBool(const std::string&, bool) override {}
  void SetList(const std::string&, const std::vector<int>&) override {}
  std::string ToJsonText() const override { return text_; }

 private:
  std::string text_;
  int* gone_;
};
