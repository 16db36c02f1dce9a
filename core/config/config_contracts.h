#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/config/config_table.h"

namespace core {

// Opens text files by name for the configuration loaders.
class IFileReader {
 public:
  virtual ~IFileReader() = default;
  // Throws when the file cannot be opened.
  virtual std::unique_ptr<std::istream> OpenFile(const std::string& filename) = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<std::istream> TryOpenFile(const std::string& filename) = 0;
};

// A table that carries a name of its own.
class INamedConfigTable {
 public:
  virtual ~INamedConfigTable() = default;
  virtual std::string Name() const = 0;
};

// Something configured from a set of tables.
class IConfigurable {
 public:
  virtual ~IConfigurable() = default;
  virtual void Configure(const std::vector<IConfigTable*>& tables) = 0;
};

// A set of configuration tables, looked up by type (and name).
class IConfig {
 public:
  virtual ~IConfig() = default;

  template <class T>
  T* GetTable() {
    return dynamic_cast<T*>(FindTable(typeid(T), std::nullopt));
  }
  template <class T>
  T* GetTable(const std::string& name) {
    return dynamic_cast<T*>(FindTable(typeid(T), name));
  }
  template <class T>
  T* LoadTable(std::unique_ptr<std::istream> reader) {
    return dynamic_cast<T*>(LoadTable(typeid(T), std::move(reader)));
  }
  virtual void LoadAll() = 0;
  virtual bool ValidateAll(const std::function<void(const std::string&)>& errorHandler) = 0;

 protected:
  virtual IConfigTable* FindTable(const std::type_info& type, const std::optional<std::string>& name) = 0;
  virtual IConfigTable* LoadTable(const std::type_info& type, std::unique_ptr<std::istream> reader) = 0;
};

}  // namespace core
