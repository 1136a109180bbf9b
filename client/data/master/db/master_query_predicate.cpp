/*
 * Turns condition trees into the text and bound parameters of an SQL condition. The factory
 * methods at the end build shared nodes; AppendQuery on the root then walks the tree depth first,
 * left before right. Text and parameters are appended in that same walk, so each "?" lines up with
 * its parameter.
 */
#include "client/data/master/db/master_query_predicate.h"

namespace Ludra {

void EqualPredicator::AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const {
  builder.text += "= ?";
  builder.params.push_back(Bound(Value, database));
}

void NotEqualPredicator::AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const {
  // A comparison with NULL is never true in SQL, so rows whose column is NULL are left out here
  // too.
  builder.text += "<> ?";
  builder.params.push_back(Bound(Value, database));
}

void InPredicator::AppendPredicator(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const {
  builder.text += "IN (";
  // Three values give "IN (?, ?, ?)". An empty list gives "IN ()", which SQLite accepts and treats
  // as false.
  for (size_t i = 0; i < Value.size(); ++i) {
    builder.text += i ? ", ?" : "?";
    builder.params.push_back(Bound(Value[i], database));
  }
  builder.text += ")";
}

void BinaryOperator::AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const {
  // AND binds tighter than OR in SQL, so the brackets are what keeps the grouping of the tree.
  builder.text += "(";
  Left->AppendQuery(builder, database);
  builder.text += " ";
  builder.text += Operator();
  builder.text += " ";
  Right->AppendQuery(builder, database);
  builder.text += ")";
}

void NotOperator::AppendQuery(QueryCondition& builder, Zel_SQLiteDatabaseBase& database) const {
  // Leaf nodes write no brackets of their own; these make NOT cover the whole child.
  builder.text += "NOT (";
  Pred->AppendQuery(builder, database);
  builder.text += ")";
}

MasterPredicatorPtr MasterQueryPredicate::Equal(std::string columnName, std::string value, bool isValueEnrypted) {
  return std::make_shared<EqualPredicator>(std::move(columnName), std::move(value), isValueEnrypted);
}

MasterPredicatorPtr MasterQueryPredicate::NotEqual(std::string columnName, std::string value, bool isValueEnrypted) {
  return std::make_shared<NotEqualPredicator>(std::move(columnName), std::move(value), isValueEnrypted);
}

MasterPredicatorPtr MasterQueryPredicate::In(std::string columnName, std::vector<std::string> values, bool isValueEnrypted) {
  return std::make_shared<InPredicator>(std::move(columnName), std::move(values), isValueEnrypted);
}

MasterPredicatorPtr MasterQueryPredicate::And(MasterPredicatorPtr left, MasterPredicatorPtr right) {
  return std::make_shared<AndOperator>(std::move(left), std::move(right));
}

MasterPredicatorPtr MasterQueryPredicate::Or(MasterPredicatorPtr left, MasterPredicatorPtr right) {
  return std::make_shared<OrOperator>(std::move(left), std::move(right));
}

MasterPredicatorPtr MasterQueryPredicate::Not(MasterPredicatorPtr predicator) {
  return std::make_shared<NotOperator>(std::move(predicator));
}

}  // namespace Ludra
