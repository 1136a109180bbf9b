/*
 * Declares the node types and the factory that callers build them with. A leaf goes through
 * BasePredicator::AppendQuery, which writes the column and leaves the operator and values to a
 * subclass hook, while the And, Or and Not nodes hold child pointers and recurse into them. The
 * factory overloads turn integers into decimal text first, so the leaves declared here hold only
 * text.
 */
#pragma once
// Conditions of master lookups as small trees of nodes. A tree turns itself into the text of an
// SQL condition: column names are enciphered through the database and quoted, every compared
// value is a bound parameter (enciphered when the node says so, as the master file stores its
// values enciphered). Nodes are immutable; one tree may serve several queries and always gives
// the same text, so the database's cache answers repeats.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/data/crypt/zel_sqlite_database.h"

namespace Ludra {

class IMasterDataPredicator {
 public:
  virtual ~IMasterDataPredicator() = default;
  // Appends this node's condition to `builder`; `database` enciphers names and values.
  virtual void AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const = 0;
};

using MasterPredicatorPtr = std::shared_ptr<const IMasterDataPredicator>;

// TValue is what a leaf compares with: one text or a list of texts. The flag has to match how the
// column is stored, because an enciphered parameter does not equal a plain cell with the same
// value.
template <class TValue>
class BasePredicator : public IMasterDataPredicator {
 public:
  BasePredicator(std::string columnName, TValue value, bool isValueEncrypted)
      : ColumnName(std::move(columnName)), Value(std::move(value)), IsValueEncrypted(isValueEncrypted) {}

  // Fixes the shape of a leaf: quoted column, one space, then what AppendPredicator adds. A
  // subclass therefore starts straight with its operator, as in "= ?".
  void AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override {
    builder.text += database.QuotedName(ColumnName);
    builder.text += ' ';
    AppendPredicator(builder, database);
  }

  // Nodes are shared between trees through MasterPredicatorPtr; const members keep one holder from
  // changing a condition under another.
  const std::string ColumnName;
  const TValue Value;
  const bool IsValueEncrypted;

 protected:
  virtual void AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const = 0;
  // Called once for each compared value. Equality on enciphered cells works only while Encrypt
  // gives the same output for the same text.
  std::string Bound(const std::string& v, Zel_SQLiteDatabaseBase& database) const {
    return IsValueEncrypted ? database.Encrypt(v) : v;
  }
};

class EqualPredicator : public BasePredicator<std::string> {
 public:
  using BasePredicator::BasePredicator;

 protected:
  void AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override;
};

class NotEqualPredicator : public BasePredicator<std::string> {
 public:
  using BasePredicator::BasePredicator;

 protected:
  void AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override;
};

// An empty list matches no row.
class InPredicator : public BasePredicator<std::vector<std::string>> {
 public:
  using BasePredicator::BasePredicator;

 protected:
  void AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override;
};

// Both children must be non-null, as AppendQuery follows them directly. Subclasses supply just the
// keyword.
class BinaryOperator : public IMasterDataPredicator {
 public:
  BinaryOperator(MasterPredicatorPtr left, MasterPredicatorPtr right) : Left(std::move(left)), Right(std::move(right)) {}
  void AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override;
  virtual const char* Operator() const = 0;

  const MasterPredicatorPtr Left, Right;
};

class AndOperator : public BinaryOperator {
 public:
  using BinaryOperator::BinaryOperator;
  const char* Operator() const override { return "AND"; }
};

class OrOperator : public BinaryOperator {
 public:
  using BinaryOperator::BinaryOperator;
  const char* Operator() const override { return "OR"; }
};

class NotOperator : public IMasterDataPredicator {
 public:
  explicit NotOperator(MasterPredicatorPtr pred) : Pred(std::move(pred)) {}
  void AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const override;

  const MasterPredicatorPtr Pred;
};

class MasterQueryPredicate {
 public:
  static MasterPredicatorPtr Equal(std::string columnName, std::string value, bool isValueEnrypted);
  // The pointer must not be null, because std::string copies from a terminated text.
  static MasterPredicatorPtr Equal(std::string columnName, const char* value, bool isValueEnrypted) {
    return Equal(std::move(columnName), std::string(value), isValueEnrypted);
  }
  // The number is compared as decimal text: 42 becomes "42", and true becomes "1" because bool
  // counts as integral. An enum has to be cast first. A literal 0 matches this overload exactly,
  // so it is not taken for a null const char*.
  template <class I>
  requires std::is_integral_v<I>
  static MasterPredicatorPtr Equal(std::string columnName, I value, bool isValueEnrypted) {
    return Equal(std::move(columnName), std::to_string(value), isValueEnrypted);
  }

  static MasterPredicatorPtr NotEqual(std::string columnName, std::string value, bool isValueEnrypted);
  static MasterPredicatorPtr NotEqual(std::string columnName, const char* value, bool isValueEnrypted) {
    return NotEqual(std::move(columnName), std::string(value), isValueEnrypted);
  }
  template <class I>
  requires std::is_integral_v<I>
  static MasterPredicatorPtr NotEqual(std::string columnName, I value, bool isValueEnrypted) {
    return NotEqual(std::move(columnName), std::to_string(value), isValueEnrypted);
  }

  static MasterPredicatorPtr In(std::string columnName, std::vector<std::string> values, bool isValueEnrypted);
  template <class I>
  requires std::is_integral_v<I>
  static MasterPredicatorPtr In(std::string columnName, const std::vector<I>& values, bool isValueEnrypted) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (I v : values) texts.push_back(std::to_string(v));
    return In(std::move(columnName), std::move(texts), isValueEnrypted);
  }

  // Takes two operands; three are joined by nesting, so And(And(a, b), c) gives "((a AND b) AND
  // c)".
  static MasterPredicatorPtr And(MasterPredicatorPtr left, MasterPredicatorPtr right);
  static MasterPredicatorPtr Or(MasterPredicatorPtr left, MasterPredicatorPtr right);
  static MasterPredicatorPtr Not(MasterPredicatorPtr predicator);
};

}  // namespace Ludra
