/*
 * Keeps one user's ERRORLOG rows through a single reused query. Open reads the rows, and Add
 * appends through the open query. Clear replaces the text with a delete and leaves the query
 * closed, so Open must run again before Add. PrintListing prints only an open log whose current
 * row has a user.
 */
#include "data/error_log.h"

#include <stdexcept>

#include "data/error_listing_report.h"
#include "platform/db/field.h"

namespace payslip::data {
namespace {

bool HasUserId(db::DataSet& log) {
  const std::string id = log.FieldByName("USERID").AsText();
  // An empty or all-space USERID counts as none; "   " gives false.
  return id.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

void AppendLogRow(db::DataSet& log, const std::string& userId, const std::string& message) {
  log.Append();
  log.FieldByName("USERID").SetText(userId);
  log.FieldByName("MSG").SetText(message);
  log.Post();
}

TDataModule_LOGGER::TDataModule_LOGGER(db::Connection& connection)
    : adsqryLog(connection, "adsqryLog") {}

bool TDataModule_LOGGER::Open() {
  try {
    adsqryLog.Close();
    adsqryLog.sql.Clear();
    adsqryLog.sql.Add("SELECT * from ERRORLOG WHERE USERID=:USERID");
    adsqryLog.ParamByName("userid").SetText(userId);
    adsqryLog.Open();
  } catch (const std::exception& error) {
    // Only the message survives; the original exception type is lost.
    throw std::runtime_error(error.what());
  }
  return true;
}

void TDataModule_LOGGER::Clear() {
  try {
    adsqryLog.Close();
    adsqryLog.sql.Clear();
    adsqryLog.sql.Add("delete from ERRORLOG WHERE USERID=:USERID");
    adsqryLog.ParamByName("userid").SetText(userId);
    adsqryLog.ExecSQL();
  } catch (const std::exception& error) {
    throw std::runtime_error(error.what());
  }
}

void TDataModule_LOGGER::Add(const std::string& message) {
  AppendLogRow(adsqryLog, userId, message);
}

void TDataModule_LOGGER::PrintListing() {
  // The Active check comes first, so a closed query's field is never read.
  if (!adsqryLog.Active() || !HasUserId(adsqryLog)) return;
  PrintErrorListing(adsqryLog);
}

}  // namespace payslip::data
