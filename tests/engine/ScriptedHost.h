#pragma once

#include "engine/SolverHost.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A window stand-in for solver runs: it keeps 81 cell texts and marks,
// records every call (cell calls only when recordCells is set), and runs a
// scripted action at chosen calls of ProcessMessages, counted from 1.
class ScriptedHost : public SolverHost
{
public:
    std::array<std::array<std::string, 9>, 9> texts; // [col][row]
    std::array<std::array<int, 9>, 9> marks{};
    bool singleStep = false;
    bool recordCells = false;

    StatusText status;
    std::vector<StatusText> statusHistory;
    std::vector<std::string> calls;
    int pumps = 0;
    int sleeps = 0;
    int cellTextWrites = 0;
    int unchangedTextWrites = 0; // writes of the text a cell already held
    int cellMarkWrites = 0;
    int unchangedMarkWrites = 0;
    std::map<int, std::function<void()>> script;
    std::function<void()> everyPump; // runs after the scripted action

    // The puzzle as 81 characters, row by row; '.' or '0' is an empty cell.
    void setPuzzle(const std::string &rows)
    {
        for (int i = 0; i < 81; ++i) {
            const char ch = rows[i];
            texts[i % 9][i / 9] = ch >= '1' && ch <= '9' ? std::string(1, ch) : std::string();
        }
    }

    // The cell texts row by row, '.' for an empty cell, '?' for a text that
    // is not a single digit.
    std::string grid() const
    {
        std::string result;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const std::string &t = texts[c][r];
                result += t.empty() ? '.' : (t.size() == 1 ? t[0] : '?');
            }
        return result;
    }

    std::string markGrid() const
    {
        std::string result;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                result += static_cast<char>('0' + marks[c][r]);
        return result;
    }

    std::string GetCellText(int col, int row) override
    {
        if (recordCells)
            record("GetCellText " + cellName(col, row));
        return texts[col][row];
    }
    void SetCellText(int col, int row, std::string_view text) override
    {
        ++cellTextWrites;
        if (texts[col][row] == text)
            ++unchangedTextWrites;
        if (recordCells)
            record("SetCellText " + cellName(col, row) + " " + std::string(text));
        texts[col][row] = text;
    }
    int GetCellMark(int col, int row) override { return marks[col][row]; }
    void SetCellMark(int col, int row, int mark) override
    {
        ++cellMarkWrites;
        if (marks[col][row] == mark)
            ++unchangedMarkWrites;
        if (recordCells)
            record("SetCellMark " + cellName(col, row) + " " + std::to_string(mark));
        marks[col][row] = mark;
    }
    void SetStatusText(const StatusText &text) override
    {
        status = text;
        statusHistory.push_back(text);
        record("SetStatusText " + formatStatus(text));
    }
    void ErrorDialog(const char *messageId) override { record(std::string("ErrorDialog ") + messageId); }
    void ProcessMessages() override
    {
        ++pumps;
        record("ProcessMessages");
        if (auto it = script.find(pumps); it != script.end())
            it->second();
        if (everyPump)
            everyPump();
    }
    void Sleep(int milliseconds) override
    {
        ++sleeps;
        record("Sleep " + std::to_string(milliseconds));
    }
    bool SingleStepChecked() override
    {
        record("SingleStepChecked");
        return singleStep;
    }
    void EnableControls(bool enabled) override { record(enabled ? "EnableControls 1" : "EnableControls 0"); }

    // The recorded calls that start with prefix.
    std::vector<std::string> callsStartingWith(const std::string &prefix) const
    {
        std::vector<std::string> result;
        for (const std::string &call : calls)
            if (call.rfind(prefix, 0) == 0)
                result.push_back(call);
        return result;
    }

private:
    static std::string cellName(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }
    void record(std::string call)
    {
        // Long runs pump thousands of times; keep the record to the calls
        // around the events that tests look at.
        if (calls.size() < 20000)
            calls.push_back(std::move(call));
    }
};
